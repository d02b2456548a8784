#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

// What the game may ask of the device itself: leaving the application, opening a link, the clipboard, a
// short toast and what the device is. The host (the window or the headless loop) watches QuitRequested
// and stops after the frame; links, clipboard texts and toasts go to the host's handlers when it set
// them (the window hands them to the desktop), and are always recorded.
class Device {
public:
    // The world's device, installed on first use.
    static Device& Of(World& world);

    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    void OpenURL(const std::string& url);
    const std::vector<std::string>& OpenedURLs() const { return openedUrls_; }

    void SetClipboardText(const std::string& text);
    // The last text copied to the clipboard through the device.
    const std::string& ClipboardText() const { return clipboard_; }

    void ShowToast(const std::string& text);
    const std::vector<std::string>& Toasts() const { return toasts_; }

    // The device model and operating system texts, as a support form shows them.
    std::string Model() const;
    std::string OperatingSystem() const;

    std::function<void(const std::string&)> onOpenURL;
    std::function<void(const std::string&)> onSetClipboard;
    std::function<void(const std::string&)> onToast;

private:
    bool quitRequested_ = false;
    std::vector<std::string> openedUrls_;
    std::string clipboard_;
    std::vector<std::string> toasts_;
};

}  // namespace engine
