#include "menu/ApplicationManager.hpp"

#include "platform/services/Device.hpp"

void ApplicationManager::Quit() {
    sk::Device::Quit();
}
