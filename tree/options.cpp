// The command line of vorl-tree, read with CLI11, and the checks between
// options that the library cannot express.
#include "options.h"

#include "color.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

// "K/N" with 0 <= K < N.
bool parseShard(const std::string& text, unsigned& iShard, unsigned& iShards)
{
    unsigned k = 0, n = 0;
    char cExtra = 0;
    // A fourth conversion means text after N, so the count is 3 and "1/4x" is refused; "4/4" fails
    // K < N and "0/0" fails N > 0.
    if (std::sscanf(text.c_str(), "%u/%u%c", &k, &n, &cExtra) != 2 || n == 0 || k >= n)
        return false;
    // The outputs are written only when the text passes, so a refused value leaves the defaults 0
    // of 1 in place.
    iShard = k;
    iShards = n;
    return true;
}

// The CLI11 checks for numbers print the whole range of a double when
// they refuse: these say what is wanted in a short line.
std::string checkSeconds(const std::string& text)
{
    char* pEnd = nullptr;
    double d = std::strtod(text.c_str(), &pEnd);
    // strtod must consume the whole text: "5s" stops at 's' and is refused while "1.5" and "1e2"
    // pass; isfinite refuses "inf" and "nan", and the last test refuses zero and negatives.
    if (!text.empty() && *pEnd == 0 && std::isfinite(d) && d > 0)
        return std::string();
    return "expected a positive number of seconds, not '" + text + "'";
}

std::string checkJobs(const std::string& text)
{
    char* pEnd = nullptr;
    unsigned long n = std::strtoul(text.c_str(), &pEnd, 10);
    // strtoul accepts a leading minus and negates the value, so "-1" would come back as a huge
    // number; the first-character test refuses it. The upper bound matches the unsigned iJobs, and
    // zero is refused so that 0 keeps meaning "not given" for parseTreeOptions.
    if (!text.empty() && text[0] != '-' && *pEnd == 0 && n > 0 && n <= UINT_MAX)
        return std::string();
    return "expected a positive whole number of jobs, not '" + text + "'";
}

void addRunTypes(CLI::App& app, TreeOptions& opts)
{
    auto* group = app.add_option_group("run type", "exactly one of them");
    // Each flag gets its own callback that stores its letter; the count CLI11 passes in is
    // ignored. require_option(1) below makes the group demand exactly one of the four, so cRunType
    // is never left at 0 after a parse that succeeds.
    auto setter = [&opts](char c) { return [&opts, c](std::int64_t) { opts.cRunType = c; }; };
    group->add_flag_function("-C,--compile", setter('C'), "compile: a listing per file (into --out-dir)");
    group->add_flag_function("-T,--translate", setter('T'), "translate: a translation per file (into --out-dir)");
    group->add_flag_function("-R,--replace", setter('R'), "replace: a unified diff, or --in-place");
    group->add_flag_function("-F,--find", setter('F'), "find: every match as path:first-last: tree");
    group->require_option(1);
}

void addWalking(CLI::App& app, TreeOptions& opts)
{
    // Without extra args each --include takes exactly one GLOB, so the words after it stay PATHs;
    // several globs need the option repeated.
    app.add_option("--include", opts.includes, "only files whose name (or path, when GLOB has a /) matches GLOB")
        ->allow_extra_args(false)
        ->type_name("GLOB");
    app.add_option("--exclude", opts.excludes, "leave out files and directories that match GLOB")
        ->allow_extra_args(false)
        ->type_name("GLOB");
    app.add_flag("--hidden", opts.bHidden, "also walk hidden files and directories");
    app.add_flag("--follow", opts.bFollow, "follow symbolic links");
    app.add_flag("--no-ignore", opts.bNoIgnore,
                 "in a git work tree, also walk what git ignores (.gitignore, info/exclude, global excludes) and .git");
    auto* lines = app.add_option("--files-from", opts.filesFrom,
                                 "read the paths from FILE, one a line (- for standard input)")
                      ->type_name("FILE");
    auto* nuls = app.add_option("--files0-from", opts.files0From,
                                "read the paths from FILE, each ended by a NUL (- for standard input)")
                     ->type_name("FILE");
    // Giving both list options is a parse error; -0 concerns only a list read from standard input.
    lines->excludes(nuls);
    app.add_flag("-0", opts.bStdinNul,
                 "the paths read from standard input (-) are each ended by a NUL, as xargs -0 reads them");
    // The option has no variable of its own: its check both validates the text and, through
    // parseShard, stores K and N in opts while parsing.
    app.add_option("--shard", "take only shard K of N (0 <= K < N), chosen by a hash of the path")
        ->type_name("K/N")
        ->check([&opts](const std::string& s) {
            return parseShard(s, opts.iShard, opts.iShards) ? std::string() : "expected K/N with 0 <= K < N";
        });
}

void addOutputs(CLI::App& app, TreeOptions& opts)
{
    auto* blocks = app.add_flag("--blocks", opts.bBlocks, "F: vorl's found-code blocks, the path in each heading");
    auto* json = app.add_flag("--json", opts.bJson, "F: one JSON object a match; R: one an edit, instead of the diff");
    auto* count = app.add_flag("--count", opts.bCount, "F: the number of matches per file");
    // Blocks, JSON and counts are different output forms, so any two of them together are refused;
    // -l below refuses all three.
    blocks->excludes(json)->excludes(count);
    json->excludes(count);
    auto* list = app.add_flag("-l,--files-with-matches", opts.bListFiles,
                              "F, R: only the name of each file with a match or a change, one a line");
    list->excludes(blocks)->excludes(json)->excludes(count);
    auto* null = app.add_flag("-Z,--null", opts.bNull,
                              "F, R with -l: end each path with a NUL instead of its separator or line feed");
    null->excludes(json);
    auto* inPlace = app.add_flag("-i,--in-place", opts.bInPlace, "R: rewrite the changed files instead of a diff");
    app.add_flag("--interactive", opts.bInteractive,
                 "R: show each hunk on the terminal and ask whether to apply it; write the hunks taken in place");
    // needs makes --backup without -i a parse error, so with --interactive alone it is refused
    // too.
    app.add_option("--backup", opts.backupSuffix, "R --in-place: keep the original as PATH+SUFFIX")
        ->type_name("SUFFIX")
        ->needs(inPlace);
    app.add_option("--out-dir", opts.outDir, "T, C: write each output under DIR, mirroring the tree")
        ->type_name("DIR");
    app.add_option("--suffix", opts.suffix, "T, C with --out-dir: replace each file's extension by EXT")
        ->type_name("EXT");
}

void addRunning(CLI::App& app, TreeOptions& opts)
{
    // Left at 0 when not given; parseTreeOptions replaces 0 with the core count after parsing.
    app.add_option("-j,--jobs", opts.iJobs, "parallel jobs (default: the number of cores)")
        ->check(checkJobs);
    app.add_option("--timeout", opts.dTimeout, "a file whose run takes longer fails")
        ->type_name("SECONDS")
        ->check(checkSeconds);
    app.add_flag("-v,--verbose", opts.bVerbose, "show each file's reports and each skipped file on standard error");
    app.add_flag("-q,--quiet", opts.bQuiet, "no summary and no progress line");
    // A flag, so that --color alone means auto and never takes the next
    // word (a path) as its value; --color=WHEN sets it.
    app.add_flag("--color{auto}", opts.color,
                 "colour paths, line ranges, diffs and failures: --color=auto (on a terminal, unless NO_COLOR is "
                 "set; --color alone), --color=always or --color=never")
        ->type_name("WHEN")
        ->check(CLI::IsMember({"auto", "always", "never"}));
}

// What CLI11 cannot say: which options belong to which run type.
bool checkCombinations(const TreeOptions& opts)
{
    // The rules are tried in order and only the first that fails is reported, so with "--blocks -R
    // --out-dir D" only the --blocks message is printed.
    const char* szWrong = nullptr;
    if ((opts.bBlocks || opts.bCount) && opts.cRunType != 'F')
        szWrong = "--blocks and --count go with -F";
    else if (opts.bJson && opts.cRunType != 'F' && opts.cRunType != 'R')
        szWrong = "--json goes with -F or -R";
    else if (opts.bJson && opts.bInteractive)
        szWrong = "--json does not go with --interactive";
    else if (opts.bListFiles && opts.cRunType != 'F' && opts.cRunType != 'R')
        szWrong = "-l goes with -F or -R";
    else if (opts.bNull && opts.cRunType != 'F' && !opts.bListFiles)
        szWrong = "--null goes with -F, or with -l";
    else if (opts.bInPlace && opts.cRunType != 'R')
        szWrong = "--in-place goes with -R";
    else if (opts.bInteractive && opts.cRunType != 'R')
        szWrong = "--interactive goes with -R";
    else if (opts.bInteractive && !isatty(STDIN_FILENO))
        szWrong = "--interactive reads its answers from a terminal, and standard input is not one";
    else if (opts.bInteractive && (opts.filesFrom == "-" || opts.files0From == "-" ||
                                   std::find(opts.paths.begin(), opts.paths.end(), "-") != opts.paths.end()))
        szWrong = "--interactive reads its answers from standard input: name the paths or use --files-from FILE";
    else if (!opts.outDir.empty() && opts.cRunType != 'T' && opts.cRunType != 'C')
        szWrong = "--out-dir goes with -T or -C";
    else if (!opts.suffix.empty() && opts.outDir.empty())
        szWrong = "--suffix needs --out-dir";
    else if (opts.paths.empty() && opts.filesFrom.empty() && opts.files0From.empty())
        szWrong = "no PATH given (use - to read paths from standard input)";
    else if (opts.bStdinNul && opts.filesFrom != "-" &&
             std::find(opts.paths.begin(), opts.paths.end(), "-") == opts.paths.end())
        szWrong = "-0 is for the list of paths on standard input: give - as a PATH";
    if (!szWrong)
        return true;
    std::fprintf(stderr, "vorl-tree: %s\nRun with --help for more information.\n", szWrong);
    return false;
}

}  // namespace

int parseTreeOptions(int argc, char** argv, TreeOptions& opts)
{
    CLI::App app{"Runs a vorl grammar over files and whole source trees, in parallel.", "vorl-tree"};
    // required() makes a missing -E a parse error, which ends with status 2 below.
    app.add_option("-E,--syntax", opts.synName, "syntax file: a path, or a name in $VORL_HOME/etc")
        ->required()
        ->type_name("SYNTAX");
    addRunTypes(app, opts);
    addWalking(app, opts);
    addOutputs(app, opts);
    addRunning(app, opts);
    // Words that no option takes are collected in order; "-" among them is kept, and gatherRoots
    // reads paths from standard input in its place.
    app.add_option("PATH", opts.paths, "files and directories; - reads paths from standard input");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // For --help, app.exit prints the help and returns CLI11's exit code for it, 0.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the error; its own code is dropped so that every bad command line ends
        // with 2.
        app.exit(e);
        return 2;
    }
    // The cross-option rules run only after a successful parse, when every option has its value.
    if (!checkCombinations(opts))
        return 2;
    // Decided separately for each descriptor, so the two streams can come out differently.
    opts.bColorOut = colorWanted(opts.color, STDOUT_FILENO);
    opts.bColorErr = colorWanted(opts.color, STDERR_FILENO);
    // hardware_concurrency may return 0 when the count is unknown; the max keeps at least one job.
    if (opts.iJobs == 0)
        opts.iJobs = std::max(1u, std::thread::hardware_concurrency());
    return -1;
}
