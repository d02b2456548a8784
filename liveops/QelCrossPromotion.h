#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Routine.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Texture.h"

// The kinds of promotion image.
enum class QelXPMSource { Icon = 0, Banner = 1, Popup = 2 };

struct QelCPData_DataVersion {
    int table_version = 0;
};

struct QelCPData_ImageInfo {
    int app_id = 0;
    std::string url;
    std::string icon_name;
    std::string front_popup_name;
    std::string banner_name;
};

// The service's reply.
struct QelCPData {
    int show_on = 0;
    QelCPData_DataVersion data_version;
    std::string xpm_url;
    QelCPData_ImageInfo xpm_image_info;

    // Nothing when the text is not a JSON object; fields of the wrong kind read as missing.
    static std::optional<QelCPData> FromJson(std::string_view text);
};

// A view waiting for the promotion images.
class IQelCrossPromotionObserver {
public:
    virtual ~IQelCrossPromotionObserver() = default;
    virtual void SetImage() = 0;
};

// Asks the cross-promotion service once what to show, keeps its images cached in the persistent data
// folder and serves the waiting views once everything is loaded. Disabled until a reply says show.
class QelCrossPromotion : public QelXPM::MonoSingleton<QelCrossPromotion> {
public:
    static constexpr const char* KEY_LOCAL_IMAGE_FILES = "LocalImageFiles";
    // Deployment setting: scheme and host of the service.
    static constexpr const char* kServiceBaseUrlKey = "cross_promotion_base_url";
    static constexpr const char* kRequestPath = "/xpm/get_xpm_info";
    static constexpr std::size_t kMaxLocalImageFiles = 10;

    // The image files this module wrote, per kind, oldest first.
    struct LocalImageFiles {
        std::vector<std::string> listIcon;
        std::vector<std::string> listPopup;
        std::vector<std::string> listBanner;

        std::vector<std::string>& ListOf(QelXPMSource source);
        // Appends a name, first dropping the oldest while the list holds 10 or more; the names dropped
        // are returned.
        std::vector<std::string> Add(QelXPMSource source, const std::string& name);
        std::string ToJson() const;
        // Unreadable text gives empty lists; names that are not plain image file names are left out.
        static LocalImageFiles FromJson(std::string_view text);
    };

    // A name the module may read, write or delete in the persistent data folder: a plain PNG or JPEG
    // file name (no folder part, not "." or ".."), so a reply can never reach another file of the game.
    static bool IsStorableFileName(std::string_view name);
    // Whether a store link may be opened: an http or https address.
    static bool IsWebAddress(std::string_view url);
    // The store link of a kind, or the empty text when there is none to open.
    std::string StoreLink(QelXPMSource source) const;

    std::string APP_KEY;
    bool IsCompleted = false;
    QelCPData data;
    std::shared_ptr<engine::Texture> textureBanner;
    std::shared_ptr<engine::Texture> textureIcon;
    std::shared_ptr<engine::Texture> texturePopup;
    std::vector<QelXPMSource> listEnableSource{QelXPMSource::Icon, QelXPMSource::Popup};

    // The reply said show. Read by the shops through the module's instance.
    static bool IsEnable();
    bool IsEnabled() const { return isEnable_; }

    void LoadData();
    void AddObserver(IQelCrossPromotionObserver* view);
    std::size_t CountObservers() const { return listObserver.size(); }
    std::shared_ptr<engine::Texture> GetTexture(QelXPMSource source) const;
    void OnPressBanner(QelXPMSource source);

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    struct Observer {
        IQelCrossPromotionObserver* view = nullptr;
        std::weak_ptr<char> life;  // of the view's object, when it is one
        bool tracked = false;
    };

    void OnReply(const engine::HttpResponse& response);
    engine::Routine LoadImages();
    engine::Routine downloadImage(std::string url, std::string fileName, QelXPMSource source);
    std::filesystem::path ImageFolder() const;
    std::string FileNameOf(QelXPMSource source) const;
    std::shared_ptr<engine::Texture>& TextureOf(QelXPMSource source);
    bool InUse(QelXPMSource source) const;

    bool isEnable_ = false;
    std::vector<Observer> listObserver;
    engine::HttpRequestHandle request_;
};
