// What becomes of each file once its run has ended: the reports, the
// matches, the diff, the rewritten file or the mirrored output, and the
// counts. Files are handed over in sorted path order.
#pragma once

#include "diff_names.h"
#include "options.h"
#include "result_out.h"
#include "review.h"
#include "runner.h"
#include "summary.h"
#include "walk.h"

// Files whose results would land in one place, which is refused before
// anything runs: under --out-dir two files with one output path (users.old
// and users.new with --suffix .json), and in R one file reached through
// two paths (a.txt and ./a.txt, a link and the file it leads to), whose
// changes would be made twice. One message for each such file.
std::vector<std::string> collidingFiles(const TreeOptions& opts, const std::vector<TreeFile>& files);

class FileOutcome {
public:
    FileOutcome(const TreeOptions& opts, TreeCounts& counts, ResultOut& out, const DiffNames& diffNames)
        : opts_(opts), counts_(counts), out_(out), diffNames_(diffNames), review_(opts.bColorOut)
    {
    }
    void skipped(const TreeFile& file);
    void ran(const TreeFile& file, RunResult& result);
    // --interactive: the review was ended (q, or the end of the input);
    // the files after it are left as they are and not counted.
    bool reviewQuit() const { return review_.end() != Review::End::Going; }

private:
    void found(const std::string& path, const std::string& report);
    void replaced(const std::string& path, const RunResult& result);
    void editLines(const std::string& path, const std::string& edits);
    void listed(const std::string& path);
    void written(const std::string& path, const std::string& output);
    void fail(const std::string& path, const std::string& why);

    const TreeOptions& opts_;
    TreeCounts& counts_;
    ResultOut& out_;
    const DiffNames& diffNames_;
    Review review_;
};
