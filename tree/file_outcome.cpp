#include "file_outcome.h"

#include "color.h"
#include "file_write.h"
#include "find_report.h"
#include "json_bytes.h"
#include "unified_diff.h"

#include <climits>
#include <cstdlib>
#include <map>
#include <sys/stat.h>

namespace {

bool sameFile(const std::string& a, const std::string& b)
{
    struct stat stA, stB;
    return stat(a.c_str(), &stA) == 0 && stat(b.c_str(), &stB) == 0 && stA.st_dev == stB.st_dev &&
           stA.st_ino == stB.st_ino;
}

}  // namespace

std::vector<std::string> collidingFiles(const TreeOptions& opts, const std::vector<TreeFile>& files)
{
    std::vector<std::string> messages;
    bool bMirror = !opts.outDir.empty();
    if (!bMirror && opts.cRunType != 'R')
        return messages;
    // Where each file's result goes: its output path, or in R the file
    // itself, as the link-resolved path that --in-place rewrites.
    std::map<std::string, const std::string*> firstTo;
    for (const TreeFile& file : files) {
        if (file.skip != SkipReason::None)
            continue;
        std::string target;
        if (bMirror) {
            if (!mirrorPath(opts.outDir, file.path, opts.suffix, target))
                continue;  // fails on its own when it is run
        } else {
            char szReal[PATH_MAX];
            if (!realpath(file.path.c_str(), szReal))
                continue;
            target = szReal;
        }
        auto [it, bNew] = firstTo.emplace(target, &file.path);
        if (bNew)
            continue;
        const std::string& first = *it->second;
        if (!bMirror)
            messages.push_back(first + " and " + file.path + " are one file, whose changes would be made twice");
        else if (sameFile(first, file.path))
            messages.push_back(first + " and " + file.path + " are one file, and both would be written to " + target);
        else
            messages.push_back(first + " and " + file.path + " would both be written to " + target);
    }
    return messages;
}

void FileOutcome::skipped(const TreeFile& file)
{
    if (reviewQuit())
        return;
    counts_.iSeen++;
    counts_.iDone++;
    counts_.iSkipped++;
    counts_.skippedBy[skipReasonText(file.skip)]++;
    if (opts_.bVerbose)
        std::fprintf(stderr, "vorl-tree: skipped %s: %s\n", file.path.c_str(), skipReasonText(file.skip));
}

void FileOutcome::fail(const std::string& path, const std::string& why)
{
    counts_.iFailed++;
    std::string line = "vorl-tree: " + paint(sgr::PATH, path, opts_.bColorErr) + ": " +
                       paint(sgr::ERROR, why, opts_.bColorErr) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void FileOutcome::ran(const TreeFile& file, RunResult& result)
{
    if (reviewQuit())
        return;
    counts_.iSeen++;
    counts_.iRun++;
    counts_.iDone++;
    if (opts_.bVerbose) {
        out_.flush();
        std::fprintf(stderr, "==> %s <==\n", file.path.c_str());
        std::fwrite(result.report.data(), 1, result.report.size(), stderr);
    }
    if (!result.bOk)
        return fail(file.path, describeFailure(result, opts_.dTimeout, !opts_.bVerbose));
    switch (opts_.cRunType) {
    case 'F': return found(file.path, result.report);
    case 'R': return replaced(file.path, result);
    default: return written(file.path, result.output);
    }
}

void FileOutcome::found(const std::string& path, const std::string& report)
{
    std::vector<FoundMatch> matches = parseFoundBlocks(report);
    counts_.iMatched += !matches.empty();
    counts_.iMatches += matches.size();
    for (const FoundMatch& m : matches) {
        auto it = counts_.matchesByTree.find(m.tree);
        if (it == counts_.matchesByTree.end())
            it = counts_.matchesByTree.emplace(std::string(m.tree), 0).first;
        it->second++;
    }
    PathStyle style{opts_.bNull, opts_.bColorOut};
    if (opts_.bListFiles) {
        if (!matches.empty())
            listed(path);
    } else if (opts_.bCount) {
        out_.write(matchCount(path, matches.size(), style));
    } else if (opts_.bBlocks) {
        out_.write(blocksWithPath(path, report, style));
    } else if (opts_.bJson) {
        std::string bytes;
        if (!matches.empty() && !readWholeFile(path, bytes))
            return fail(path, "cannot read the file again for the offsets");
        out_.write(jsonLines(path, bytes, matches));
    } else {
        out_.write(matchLines(path, matches, style));
    }
}

// Neither a failed run (it never comes here) nor an unchanged file is
// touched; a file that could not be rewritten counts as failed, not as
// changed. The output was made from the bytes the file held when its run
// was handed out: a file that holds others now was changed meanwhile, and
// neither a diff nor a rewrite from those bytes would be true to it.
void FileOutcome::replaced(const std::string& path, const RunResult& result)
{
    const std::string& before = result.input;
    const std::string& output = result.output;
    std::string now;
    if (!result.bHasInput || !readWholeFile(path, now))
        return fail(path, "cannot read the file again to compare it");
    if (now != before)
        return fail(path, opts_.bInPlace || opts_.bInteractive ? CHANGED_MEANWHILE
                                                               : "changed on disk while it was being run: no diff for it");
    if (before == output)
        return;
    std::string error;
    if (opts_.bInteractive) {
        out_.flush();
        std::string taken = review_.file(path, before, output);
        if (taken == before)
            return;
        if (!rewriteInPlace(path, before, taken, opts_.backupSuffix, error))
            return fail(path, error);
        counts_.iChanged++;
        counts_.iMatched++;
        if (opts_.bListFiles)
            listed(path);
        return;
    }
    if (opts_.bInPlace && !rewriteInPlace(path, before, output, opts_.backupSuffix, error))
        return fail(path, error);
    counts_.iChanged++;
    counts_.iMatched++;
    if (opts_.bListFiles) {
        listed(path);
    } else if (opts_.bJson) {
        editLines(path, result.edits);
    } else if (!opts_.bInPlace) {
        out_.write(unifiedDiff(diffNames_.nameOf(path), before, output, opts_.bColorOut));
    }
}

// R --json: the run's edits, each with the file's path, the edits applied
// with --in-place.
void FileOutcome::editLines(const std::string& path, const std::string& edits)
{
    size_t iFrom = 0;
    while (iFrom < edits.size()) {
        size_t iEnd = edits.find('\n', iFrom);
        if (iEnd == std::string::npos)
            iEnd = edits.size();
        nlohmann::json line = nlohmann::json::parse(edits.begin() + static_cast<long>(iFrom),
                                                    edits.begin() + static_cast<long>(iEnd), nullptr, false);
        iFrom = iEnd + 1;
        if (line.is_discarded())
            continue;
        setStringField(line, "path", path);
        out_.write(jsonLine(line));
    }
}

// -l: the name alone, ended by a line feed or, with --null, by a zero
// byte, so that xargs -0 takes the names as they are.
void FileOutcome::listed(const std::string& path)
{
    out_.write(paint(sgr::PATH, path, opts_.bColorOut) + (opts_.bNull ? '\0' : '\n'));
}

// Run types T and C: a file counts as matched when its output is not empty.
void FileOutcome::written(const std::string& path, const std::string& output)
{
    counts_.iMatched += !output.empty();
    if (opts_.outDir.empty())
        return;
    std::string outPath, error;
    if (!mirrorPath(opts_.outDir, path, opts_.suffix, outPath))
        return fail(path, "its output would lie outside " + opts_.outDir);
    if (!writeMirrored(opts_.outDir, outPath, output, error))
        fail(path, error);
}
