// Standard output, where the results go (matches, counts, JSON, diffs,
// lists of names). A result that does not reach its reader is a failure:
// every write and the last flush are checked, and the first error is kept
// to be told on standard error.
#pragma once

#include <string>
#include <string_view>

class ResultOut {
public:
    // False once any write has failed; nothing more is written then.
    bool write(std::string_view bytes);
    // Flushes what is buffered; false once any write has failed.
    bool flush();
    bool lost() const { return iError_ != 0; }
    // The error of the first write that failed.
    int error() const { return iError_; }

private:
    void noteFailure();

    int iError_ = 0;
};
