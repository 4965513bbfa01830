// Components and ownership: a component frees the components it owns, last inserted first. The class is part of
// the public face (hosts build their windows on it), so it lives in include/vorna/component.h.
#pragma once

#include <string>
#include <vector>

namespace vorna {

class TComponent {
 public:
  explicit TComponent(TComponent* owner = nullptr);
  virtual ~TComponent();  // frees the components it owns, last inserted first
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(owned_.size()); }
  TComponent* Components(int index) const { return owned_.at(static_cast<std::size_t>(index)); }
  std::string Name;

 private:
  TComponent* owner_;
  std::vector<TComponent*> owned_;
};

}  // namespace vorna
