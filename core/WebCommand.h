/*
 * Builds a command for a request, packs it, parses the reply into a T and passes that to a
 * callback. The factories fill in the request, callback and flags first, then chain MakeParam for
 * the URL, timeout and command key and AES128 for the cipher key. Pack writes the request text.
 * The base class setters store the reply and call UnPack, which fills res; Complete must come
 * after them, since it passes on whatever res holds by then.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/NetworkManager.h"
#include "core/PacketDataReplies.h"
#include "core/WebCommandBase.h"
#include "engine/Ref.h"
#include "engine/http/Gzip.h"

// A game-server command whose reply is read into a T and handed to OnComplete.
template <class T>
class WebCommand : public WebCommandBase {
public:
    // The completion callback, optionally owned by an object: once the owner is destroyed the reply
    // is dropped.
    class NetReqCompleteHandler {
    public:
        using Fn = std::function<void(const std::optional<T>&)>;

        NetReqCompleteHandler() = default;
        NetReqCompleteHandler(std::nullptr_t) {}
        // The condition keeps this template from taking a non-const handler, which would otherwise
        // match better than the copy constructor, and from accepting what Fn cannot be built from.
        template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, NetReqCompleteHandler> &&
                                                    std::is_constructible_v<Fn, F>>>
        NetReqCompleteHandler(F&& fn) : fn_(std::forward<F>(fn)) {}
        template <class F>
        NetReqCompleteHandler(const engine::Object* owner, F&& fn) : fn_(std::forward<F>(fn)) {
            // A null owner counts as no owner: hasOwner_ stays false and the reply is still
            // delivered.
            if (owner) {
                owner_ = owner->LifeToken();
                hasOwner_ = true;
            }
        }

        explicit operator bool() const { return static_cast<bool>(fn_); }
        bool OwnerDestroyed() const { return hasOwner_ && owner_.expired(); }
        void operator()(const std::optional<T>& res) const { fn_(res); }

    private:
        Fn fn_;
        std::weak_ptr<char> owner_;
        // Needed because a weak_ptr that was never set also reports expired; without the flag an
        // ownerless handler would look destroyed.
        bool hasOwner_ = false;
    };

    NetReqCompleteHandler OnComplete;
    std::shared_ptr<const ReqPacketBase> req;
    std::optional<T> res;
    std::string SubUrl;

    // A command sent as form fields; none when req is absent.
    static std::shared_ptr<WebCommand> MakeForm(std::string subUrl, std::shared_ptr<const ReqPacketBase> req,
                                                NetReqCompleteHandler callback, bool testMapTool,
                                                bool tryRetry, bool ignoreNetworkOrder, bool releaseMap) {
        if (!req) return nullptr;
        NetworkManager* net = NetworkManager::Instance();
        std::string base;
        // The map tool wins when both flags are set. With no manager the base stays empty and the
        // URL is SubUrl alone.
        if (net) base = testMapTool ? net->MapToolURL : releaseMap ? net->DebugReleaseMapURL : net->URL;
        auto cmd = Make(std::move(subUrl), std::move(req), std::move(callback), tryRetry);
        cmd->requestBodyJson = false;
        cmd->IgnoreNetworkOrder = ignoreNetworkOrder;
        // Read through cmd, since req was moved into Make. A zip of 1 makes UnPack read
        // ResponseByteData; any other value makes it read ResponseStringData.
        cmd->IsRetComressed = cmd->req->zip == 1;
        cmd->MakeParam(base + cmd->SubUrl).AES128(net ? net->GetPacketKey() : std::string());
        return cmd;
    }

    // A command sent as a JSON body.
    static std::shared_ptr<WebCommand> MakeCommand(std::string subUrl,
                                                   std::shared_ptr<const ReqPacketBase> req,
                                                   NetReqCompleteHandler callback, bool tryRetry) {
        if (!req) return nullptr;
        NetworkManager* net = NetworkManager::Instance();
        auto cmd = Make(std::move(subUrl), std::move(req), std::move(callback), tryRetry);
        cmd->requestBodyJson = true;
        cmd->MakeParam((net ? net->URL : std::string()) + cmd->SubUrl)
            .AES128(net ? net->GetPacketKey() : std::string());
        return cmd;
    }

    // A form command to the map tool, with an uncompressed reply.
    static std::shared_ptr<WebCommand> MakeFormForMapTool(std::string subUrl,
                                                          std::shared_ptr<const ReqPacketBase> req,
                                                          NetReqCompleteHandler callback, bool tryRetry) {
        if (!req) return nullptr;
        NetworkManager* net = NetworkManager::Instance();
        auto cmd = Make(std::move(subUrl), std::move(req), std::move(callback), tryRetry);
        cmd->requestBodyJson = false;
        cmd->MakeParam((net ? net->MapToolURL : std::string()) + cmd->SubUrl + "?is_mobile=m")
            .AES128(net ? net->GetPacketKey() : std::string());
        return cmd;
    }

    WebCommand& MakeParam(std::string url) {
        TimeOut = DefaultTimeout;
        URL = std::move(url);
        MakeKey();
        return *this;
    }

    WebCommand& AES128(std::string key) {
        AES128Key = std::move(key);
        return *this;
    }

    void Pack() override {
        reqBase = req;
        // Cleared first, so a missing request or a failed dump leaves no text from an earlier
        // Pack.
        RequestString.reset();
        if (!req) return;
        // Text that is not UTF-8 cannot be written as JSON; the command then has nothing to send.
        try {
            RequestString = req->ToJson().dump();
        } catch (const nlohmann::json::exception&) {
        }
    }

    void UnPack(bool compressed) override {
        std::optional<T> parsed;
        if (compressed) {
            // When only the text has been set there are no bytes yet, and nothing is parsed.
            if (ResponseByteData.empty()) return;
            // The HTTP client inflates a gzip reply it recognises; bytes that still carry the gzip
            // header are inflated here.
            if (engine::LooksGzipped(ResponseByteData)) {
                auto inflated = engine::GzipInflate(ResponseByteData);
                if (!inflated) return;
                ResponseStringData = std::move(*inflated);
            } else {
                ResponseStringData = ResponseByteData;
            }
            parsed = ParseResPacket<T>(ResponseStringData);
        } else if (!ResponseStringData.empty()) {
            parsed = ParseResPacket<T>(ResponseStringData);
        }
        // A reply that does not parse leaves res as it was; originalJson gets the text after
        // inflation.
        if (parsed) {
            res = std::move(parsed);
            res->originalJson = ResponseStringData;
        }
    }

    void Complete() override {
        if (!OnComplete || OnComplete.OwnerDestroyed()) return;
        // Decided at compile time, because a T without this base need not have IsError or
        // crypt_fail and would not compile.
        if constexpr (std::is_base_of_v<IPacketBaseError, T>) {
            // An error reply with crypt_fail 0 ends here without a callback; with crypt_fail 1 it
            // is delivered. An empty res is delivered too, so callbacks must test it.
            if (res && res->IsError() && res->crypt_fail <= 0) return;
        }
        OnComplete(res);
    }

private:
    // The factories have checked req before this call; they still have to set the URL, keys and
    // body form.
    static std::shared_ptr<WebCommand> Make(std::string subUrl, std::shared_ptr<const ReqPacketBase> req,
                                            NetReqCompleteHandler callback, bool tryRetry) {
        auto cmd = std::make_shared<WebCommand>();
        cmd->SubUrl = std::move(subUrl);
        cmd->OnComplete = std::move(callback);
        cmd->req = std::move(req);
        cmd->IsRetry = tryRetry;
        return cmd;
    }
};
