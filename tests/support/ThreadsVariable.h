// CORVELLE_THREADS set for the lifetime of an object, so that a test can
// apply with a given number of painting threads through the entry point:
// linked in natively, or the real module under Wine, which reads the same C
// runtime's environment as the test program. Header-only, for the Windows
// protocol programs too.
#pragma once

#include <cstdlib>
#include <string>

class ScopedThreadsVariable {
public:
    explicit ScopedThreadsVariable(int threads) { Set(std::to_string(threads)); }
    ~ScopedThreadsVariable() { Set(std::string()); }
    ScopedThreadsVariable(const ScopedThreadsVariable&) = delete;
    ScopedThreadsVariable& operator=(const ScopedThreadsVariable&) = delete;

private:
    // An empty value removes the variable.
    static void Set(const std::string& value)
    {
#if defined(_WIN32)
        _putenv_s(kName, value.c_str());
#else
        if (value.empty())
            unsetenv(kName);
        else
            setenv(kName, value.c_str(), 1);
#endif
    }

    static constexpr const char* kName = "CORVELLE_THREADS";
};
