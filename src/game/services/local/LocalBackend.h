#pragma once

#include "engine/platform/Http.h"
#include "engine/platform/PrivateFile.h"
#include "game/services/backend/BackendRecords.h"

#include <map>
#include <mutex>

namespace Vandrel::Backend {

/// The backend, its proxy and the geo service on this machine, so that the shop works with no set-up.
/// Its accounts are kept in "local-backend.json". Make it on the main thread; then any thread may use it.
class LocalBackend {
public:
    /// The one that the game talks to in process.
    static std::shared_ptr<LocalBackend> Instance();

    LocalBackend();

    /// Only the path of the address counts.
    HttpResponse Handle(const HttpRequest& request);

    /// A store's word that a product was paid for: the reward of its oldest unpaid order enters the inbox.
    /// Without that word it does so when the client reports the order delivered.
    void NotifyPaid(const std::string& productSku);

private:
    struct OpenOrder {
        JSON_FIELDS(productSku, items, isPaid);
        std::string productSku;
        std::vector<BackendApi::RewardItem> items;
        bool isPaid = false;
    };

    struct Account {
        JSON_FIELDS(userId, deviceId, refreshToken, orders, rewards);

        std::vector<OpenOrder>::iterator FindOrder(const std::string& productSku, bool isPaid);
        void Pay(OpenOrder& order);

        std::string userId;
        std::string deviceId;
        std::string refreshToken;
        std::vector<OpenOrder> orders;
        std::vector<BackendApi::Reward> rewards;
    };

    HttpResponse Route(const HttpRequest& request);
    HttpResponse RouteSignedIn(const std::string& route, const std::string& body, Account& account);
    Account* FindAccount(std::string Account::* field, const std::string& value);
    Account* BearerOf(const HttpRequest& request);
    std::string NewAuthToken(const Account& account);

    HttpResponse LoginGuest(const BackendApi::LoginGuestRequest& request);
    HttpResponse Refresh(const BackendApi::RefreshSessionRequest& request);
    HttpResponse CreateOrder(const BackendApi::CreateOrderRequest& request, Account& account);
    HttpResponse SetClientStatus(const BackendApi::SetClientStatusRequest& request, Account& account);
    HttpResponse SetClaimed(const BackendApi::RewardSetClaimedRequest& request, Account& account);
    void Save() const;

    std::mutex mutex;
    PrivateFile file{"local-backend.json"};
    std::vector<BackendApi::Product> products;
    std::vector<Account> accounts;
    /// Auth tokens last only as long as this object.
    std::map<std::string, std::string> userIdByAuthorization;
};

} // namespace Vandrel::Backend
