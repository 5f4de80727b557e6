#pragma once
// One spelling of the coroutine library for every toolchain we build with: the browser build's
// standard library only has the experimental header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rp::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace rp::coro
#else
#include <experimental/coroutine>
namespace rp::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rp::coro
#endif
