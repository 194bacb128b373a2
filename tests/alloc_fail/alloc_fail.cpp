// Allocation-failure test build: every malloc, calloc and realloc made by
// vorl's own code (the program and its two libraries are linked with
// --wrap for them) comes here, is counted, and the n-th one returns null,
// n being VORL_FAIL_ALLOC_AT (unset or 0: none fails). With
// VORL_FAIL_ALLOC_COUNT=1 the number of allocations is printed to standard
// error when the program ends, so that a test can try every n of a run.
// Allocations of the C and C++ runtimes are not counted: they are not linked
// with --wrap.
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __real_malloc(size_t iSize);
void* __real_calloc(size_t iCount, size_t iSize);
void* __real_realloc(void* p, size_t iSize);
void* __wrap_malloc(size_t iSize);
void* __wrap_calloc(size_t iCount, size_t iSize);
void* __wrap_realloc(void* p, size_t iSize);
}

namespace {

// Test instrumentation only; the program is single-threaded.
unsigned long g_iCalls = 0;

unsigned long failAt()
{
    static const unsigned long iAt = [] {
        const char* sz = std::getenv("VORL_FAIL_ALLOC_AT");
        return sz ? std::strtoul(sz, nullptr, 10) : 0UL;
    }();
    return iAt;
}

bool failThisCall()
{
    g_iCalls++;
    return g_iCalls == failAt();
}

// Reports the count after main has returned and the context is released.
struct CountReport {
    ~CountReport()
    {
        const char* sz = std::getenv("VORL_FAIL_ALLOC_COUNT");
        if (sz && std::strcmp(sz, "1") == 0)
            std::fprintf(stderr, "vorl allocations: %lu\n", g_iCalls);
    }
} g_countReport;

}  // namespace

void* __wrap_malloc(size_t iSize)
{
    return failThisCall() ? nullptr : __real_malloc(iSize);
}

void* __wrap_calloc(size_t iCount, size_t iSize)
{
    return failThisCall() ? nullptr : __real_calloc(iCount, iSize);
}

void* __wrap_realloc(void* p, size_t iSize)
{
    return failThisCall() ? nullptr : __real_realloc(p, iSize);
}
