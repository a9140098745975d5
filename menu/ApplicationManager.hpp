#pragma once

#include "platform/core/Behaviour.hpp"

// A quit control's behaviour.
class ApplicationManager : public sk::Behaviour {
  public:
    void Quit();
};
