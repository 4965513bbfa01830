// The silent abort: the exception that ends a run without anything to tell the user.
//
// Contract (what every caller may rely on):
// - vorna::Abort is thrown to stop a run quietly (a cancelled set-up dialog, a refused document after its message was
//   shown, a dispatch to a sister layout that already did the work). It carries no message of its own: what() is the
//   fixed text "Operation aborted", which no handler shows.
// - Every handler that reports errors (the application's exception handler, the error window, a host program) lets an
//   Abort pass unreported: catch it before std::exception, or test with isAbort(). A handler that cleans up (closes a
//   report, rolls back) and re-throws with `throw;` keeps it an Abort.
// - It derives from std::exception so that cleanup code written for std::exception sees it too; it is not a
//   std::runtime_error, so `catch (const std::runtime_error&)` does not swallow it.
// - It is header-only. The host program and the library each carry their own copy, and an Abort thrown in the loaded
//   library is caught by `catch (const vorna::Abort&)` in the host: the C++ runtime matches exception types by their
//   mangled name, which both copies share.
#pragma once

#include <exception>

namespace vorna {

class Abort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

// Throws the silent abort (the platform's Abort procedure).
[[noreturn]] inline void SilentAbort() { throw Abort(); }

// True when the exception is the silent abort; false for any other exception and for a null pointer.
inline bool isAbort(const std::exception_ptr& error) noexcept {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const Abort&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace vorna
