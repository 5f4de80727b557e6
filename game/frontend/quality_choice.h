#pragma once
// The Settings row for how sharp the 3-D view is drawn: each press of its button steps to the
// next of Auto, High, Medium and Low and stores it, and its label shows the stored choice, so
// reopening the menu shows what the game draws with.
#include "engine/core/reflect.h"

namespace rp {

class Text;

class QualityChoice : public Component {
  RP_COMPONENT(QualityChoice)

 public:
  Text* label = nullptr;

  void start() override;
  void next();

 private:
  void show();
};

}  // namespace rp
