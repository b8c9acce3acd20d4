#pragma once
/// The coroutine support of the standard library, under its C++20 names. libc++ 13 (the
/// browser build's) has it only as <experimental/coroutine>, where clang 14 also looks for it:
/// the names the sequences use are brought from std::experimental into std there.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
