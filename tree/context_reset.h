// Bringing the context back, after a run over one code file, to the state
// it had when the grammar had just been loaded, so that a worker can run
// the next file as a lone vorl run would run it.
//
// The context is copied byte for byte when the worker starts; after a run
// that ended well, what the run took for itself is given back, the copy is
// laid over the context again, and only the fields that own memory the run
// may have grown or moved (the pools, the stacks, the indexes, the writers'
// buffers) keep what they have now. A field the run changes is thus undone
// without being named here; a field that owns memory must be named in
// OWNED_FIELDS, or the copy would point it at memory already given back.
// Grammar records are not in the copy, and a run writes into none of them;
// the sentinel nodes (the comment list, the key and list store) are, and
// their bytes are kept.
#pragma once

#include <utility>
#include <vector>

#include "vorl_language.h"

class ContextReset {
public:
    explicit ContextReset(CVorLanguage& language);
    // False when the context cannot be brought back: the caller ends then.
    bool restore();

private:
    void releaseRunResources();
    void releaseMemos();

    CVorLanguage& language_;
    std::vector<unsigned char> saved_;
    // Nodes made by initStart that runs write into, with their bytes then.
    std::vector<std::pair<stString*, stString>> sentinels_;
};
