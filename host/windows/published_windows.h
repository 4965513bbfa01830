// The host's register of open windows that the library reads without being handed them (vorna/host_windows.h): a
// host program answers vorna_host_windows from it.
//
// - PublishedWindow(name, object): while it lives, publishedWindow(name) gives object; publishing a name that is
//   already published is refused (std::logic_error), so two calls never see each other's window.
// - publishedWindow(name): the object, or null when none is published under the name.
#pragma once

#include <string>

namespace vorna::host {

void* publishedWindow(const char* name);

class PublishedWindow {
 public:
  PublishedWindow(std::string name, void* object);
  ~PublishedWindow();
  PublishedWindow(const PublishedWindow&) = delete;
  PublishedWindow& operator=(const PublishedWindow&) = delete;

 private:
  std::string name_;
};

}  // namespace vorna::host
