// The standard coroutine types under one name. Older standard libraries (the browser build's)
// offer them only in <experimental/coroutine>, where the compiler also looks for them.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace hr::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace hr::coro
#else
#include <experimental/coroutine>
namespace hr::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace hr::coro
#endif
