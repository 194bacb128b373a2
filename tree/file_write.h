// Writing files safely: in place over a source file, and into the mirror
// tree of --out-dir.
#pragma once

#include <string>
#include <sys/types.h>

// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes);

// Writes bytes to a temporary file beside path with the given mode, syncs
// it and renames it over path. On failure nothing is left and error says why.
bool writeFileAtomically(const std::string& path, const std::string& bytes, mode_t mode, std::string& error);

// Why a file that the user changed while vorl-tree worked on it is not
// written.
extern const char* const CHANGED_MEANWHILE;

// Rewrites the file at path with bytes, keeping its mode; with a backup
// suffix the old bytes are kept in path+suffix once the new file is in
// place. A link is rewritten where it leads, and stays a link. Just before
// the new file is put in place, the file must still hold exactly oldBytes:
// otherwise it was changed meanwhile and is left with that change, and
// error is CHANGED_MEANWHILE. On failure the file is as it was, no backup
// is left and error says why.
bool rewriteInPlace(const std::string& path, const std::string& oldBytes, const std::string& bytes,
                    const std::string& backupSuffix, std::string& error);

// Where the output for a code file goes under outDir: its path with any
// root and "." steps dropped and, with a suffix, its extension replaced.
// False for a path that would lead out of outDir ("..").
bool mirrorPath(const std::string& outDir, const std::string& codePath, const std::string& suffix,
                std::string& outPath);

// Creates the directories of outPath below outDir and writes the file;
// refuses to write where a link among those directories leads out of outDir.
bool writeMirrored(const std::string& outDir, const std::string& outPath, const std::string& bytes,
                   std::string& error);
