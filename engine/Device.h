#pragma once

#include <string>
#include <vector>

namespace engine {

class World;

// What the game may ask of the device itself: leaving the application and opening a link. The host (the
// window or the headless loop) watches QuitRequested and stops after the frame; a link is recorded (this
// desktop build opens no browser).
class Device {
public:
    // The world's device, installed on first use.
    static Device& Of(World& world);

    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    void OpenURL(const std::string& url);
    const std::vector<std::string>& OpenedURLs() const { return openedUrls_; }

private:
    bool quitRequested_ = false;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
