/*
 * Answers the game's backend requests within the process, from a list of accounts kept in a file.
 * Handle takes the lock and Route matches method and path, then finds the account by its bearer
 * for the endpoints that need one. An order becomes a reward once it is paid, either by NotifyPaid
 * or by a "Delivered" report, and the reward stays until it is claimed. Handlers that change an
 * account save before they answer, while auth tokens live in memory only.
 */
#include "game/services/local/LocalBackend.h"

#include "engine/base/Global.h"
#include "engine/data/Checker.h"
#include "engine/data/Fields.h"
#include "engine/platform/Application.h"
#include "game/services/backend/BackendRegion.h"
#include "game/services/local/Catalogue.h"

void Catalogue::Product::Describe(Fields<Product>& fields) {
    fields.Required("title", &Product::title);
    fields.Optional("consumable", &Product::isConsumable);
    fields.Required("usd", &Product::usd);
    fields.Required("rub", &Product::rub);
    // A store never sells for nothing or pays the buyer, so a price out of these is a damaged table.
    fields.RuleOnEveryRead([](const Product& product, const Checker& checker) {
        constexpr double mostPrice = 1e6;
        // The condition is negated as a whole so that a NaN, which fails both comparisons, would
        // be a fault too. A price of 0 is refused and one of exactly 1000000 passes.
        for (const auto& [currency, price] : {std::pair{"usd", &product.usd}, std::pair{"rub", &product.rub}})
            if (const double amount = price->ToDouble(); !(amount > 0 && amount <= mostPrice))
                checker.Fault(fmt::format("'{}' is {}, outside 0 to {}", currency, price->ToString(), mostPrice));
    });
}

REGISTER_TYPE(Catalogue) {
    fields.Required("products", &Catalogue::products);
}

namespace Vandrel::Backend {

using namespace BackendApi;

namespace {

constexpr int ok = 200, badRequest = 400, unauthorized = 401, notFound = 404;
/// Orders that a quit left open are never closed, so the oldest make way.
constexpr std::size_t mostOpenOrders = 50;

Global<std::shared_ptr<LocalBackend>> instance;

// Without an argument the body is an empty JSON object, for endpoints that have nothing to tell
// but success.
template <class Record = Json>
HttpResponse Answer(const Record& record = Json::Object()) {
    return HttpResponse::Answer(ok, ToJsonText(record));
}

HttpResponse Refusal(int status, std::string_view reason) {
    return HttpResponse::Answer(status, Json::Object({{"error", reason}}).ToText());
}

} // namespace

std::shared_ptr<LocalBackend> LocalBackend::Instance() {
    if (!*instance)
        *instance = std::make_shared<LocalBackend>();
    return *instance;
}

// `file` must stay declared before `accounts`, because members are initialized in that order and
// this reads from it. One catalogue id fills all the sku fields, and each product grants one unit
// of itself.
LocalBackend::LocalBackend() : accounts(file.ReadRecord<std::vector<Account>>()) {
    const Asset<Catalogue> catalogue = Catalogue::Get();
    for (const auto& [id, product] : catalogue->products)
        products.push_back(
            {id, id, id, id, product.isConsumable ? "Consumable" : "NonConsumable", {{.sku = id, .quantity = 1}}});
}

HttpResponse LocalBackend::Handle(const HttpRequest& request) {
    // Held for the whole request, because the handlers work on pointers and references into
    // `accounts`. The mutex is not recursive, so nothing below may call Handle or NotifyPaid.
    const std::lock_guard lock(mutex);
    try {
        return Route(request);
    } catch (const JsonError& error) {
        // A body that does not fit the endpoint's record ends here as a 400. Other exceptions pass
        // on to the caller.
        return Refusal(badRequest, error.what());
    }
}

HttpResponse LocalBackend::Route(const HttpRequest& request) {
    const std::string route = request.method + ' ' + Http::PathOf(request.url);
    const std::string body = request.body.value_or("");
    // These three come before the bearer check, since a client may have no valid token when it
    // calls them.
    if (route == "GET /")
        return Answer(BackendGeo::GeoInfo{"127.0.0.1", "US", "local"});
    if (route == "POST /api/auth/login/guest")
        return LoginGuest(FromJsonText<LoginGuestRequest>(body));
    if (route == "POST /api/auth/refresh")
        return Refresh(FromJsonText<RefreshSessionRequest>(body));
    // The bearer is checked before the rest of the path, so an unknown endpoint gives 401 without
    // a valid token and 404 with one.
    Account* account = BearerOf(request);
    return account ? RouteSignedIn(route, body, *account) : Refusal(unauthorized, "Unknown bearer");
}

HttpResponse LocalBackend::RouteSignedIn(const std::string& route, const std::string& body, Account& account) {
    if (route == "GET /api/products/get")
        return Answer(ProductsGetResponse{products});
    if (route == "POST /api/orders/create")
        return CreateOrder(FromJsonText<CreateOrderRequest>(body), account);
    if (route == "POST /api/orders/set-client-status")
        return SetClientStatus(FromJsonText<SetClientStatusRequest>(body), account);
    if (route == "POST /api/rewards/get-all-unclaimed")
        return Answer(RewardGetAllUnclaimedResponse{account.rewards});
    if (route == "POST /api/rewards/set-claimed")
        return SetClaimed(FromJsonText<RewardSetClaimedRequest>(body), account);
    if (route == "POST /api/user/status")
        return Answer(UserStatusResponse{!account.rewards.empty()});
    // Parsing checks the body. The attributes go back in the answer and are not stored.
    if (route == "POST /api/user/update-attributes")
        return Answer(FromJsonText<UpdateAttributesRequest>(body));
    return Refusal(notFound, "Unknown endpoint");
}

// The member pointer lets one search serve user ids, device ids and refresh tokens. An empty value
// finds nothing, even if an account has that field empty. The result is good only until `accounts`
// grows or shrinks.
LocalBackend::Account* LocalBackend::FindAccount(std::string Account::* field, const std::string& value) {
    const auto found = std::ranges::find(accounts, value, field);
    return found == accounts.end() || value.empty() ? nullptr : &*found;
}

LocalBackend::Account* LocalBackend::BearerOf(const HttpRequest& request) {
    const std::string* authorization = request.headers.Find("Authorization");
    // A missing header is looked up as an empty string, which matches no key because each key
    // begins with "Bearer ".
    const auto found = userIdByAuthorization.find(authorization ? *authorization : "");
    return found == userIdByAuthorization.end() ? nullptr : FindAccount(&Account::userId, found->second);
}

std::string LocalBackend::NewAuthToken(const Account& account) {
    const std::string token = Application::NewGuid();
    // The key is the whole header value, so BearerOf need not split it. The map holds user ids
    // because a pointer to an account would dangle once `accounts` reallocates.
    userIdByAuthorization["Bearer " + token] = account.userId;
    return token;
}

HttpResponse LocalBackend::LoginGuest(const LoginGuestRequest& request) {
    if (request.deviceId.empty() || request.gameId.empty())
        return Refusal(badRequest, "The device id or the game id is missing");
    Account* account = FindAccount(&Account::deviceId, request.deviceId);
    if (!account && !request.createProfile)
        return Refusal(notFound, "Unknown device");
    if (!account)
        account = &accounts.emplace_back(Account{.userId = Application::NewGuid(), .deviceId = request.deviceId});
    // Each guest login replaces the refresh token, so the former one no longer works, whereas
    // Refresh leaves it as it is. It is saved with the account, so a client can get a new auth
    // token after a restart.
    account->refreshToken = Application::NewGuid();
    Save();
    return Answer(LoginGuestResponse{{account->userId, NewAuthToken(*account), account->refreshToken}});
}

HttpResponse LocalBackend::Refresh(const RefreshSessionRequest& request) {
    if (const Account* account = FindAccount(&Account::refreshToken, request.refreshToken))
        return Answer(RefreshSessionResponse{NewAuthToken(*account), account->userId});
    return Refusal(unauthorized, "Unknown session");
}

HttpResponse LocalBackend::CreateOrder(const CreateOrderRequest& request, Account& account) {
    const auto product = std::ranges::find(products, request.productSku, &Product::productSku);
    if (product == products.end())
        return Refusal(notFound, "Unknown product");
    // New orders join at the back, so the front one is the oldest. With 50 open, one goes and one
    // comes, and the count stays at 50.
    if (account.orders.size() >= mostOpenOrders)
        account.orders.erase(account.orders.begin());
    // The order keeps its own copy of the items, so what it grants is settled now and not when it
    // is paid.
    account.orders.push_back({request.productSku, request.rewardsOverride.value_or(product->rewards)});
    Save();
    return Answer();
}

HttpResponse LocalBackend::SetClientStatus(const SetClientStatusRequest& request, Account& account) {
    const bool isDelivered = request.status == "Delivered";
    // A delivery looks first for an order that NotifyPaid has already paid, and only then for an
    // unpaid one. With an unpaid and a paid order for the same product, it closes the paid one and
    // adds no second reward. Other statuses close only unpaid orders.
    auto order = account.FindOrder(request.productSku, isDelivered);
    if (order == account.orders.end() && isDelivered)
        order = account.FindOrder(request.productSku, false);
    // A report that comes twice finds no order, and must succeed all the same or it would be repeated for ever.
    if (order != account.orders.end()) {
        // This must come before the erase, which invalidates the iterator. It does nothing for an
        // order that is paid already.
        if (isDelivered)
            account.Pay(*order);
        account.orders.erase(order);
        Save();
    }
    return Answer();
}

HttpResponse LocalBackend::SetClaimed(const RewardSetClaimedRequest& request, Account& account) {
    // An unknown id is answered with success too, so a claim can be repeated. The file is written
    // only if something was removed.
    if (std::erase_if(account.rewards, [&](const auto& reward) { return reward.rewardId == request.rewardId; }) > 0)
        Save();
    return Answer();
}

void LocalBackend::NotifyPaid(const std::string& productSku) {
    const std::lock_guard lock(mutex);
    // The store names no account, so the first one with an unpaid order for the product gets the
    // reward. The order stays open as paid until the client reports it delivered.
    for (Account& account : accounts)
        if (const auto order = account.FindOrder(productSku, false); order != account.orders.end()) {
            account.Pay(*order);
            return Save();
        }
}

// Writes all the accounts anew. The caller must hold the mutex.
void LocalBackend::Save() const {
    file.Write(ToJsonText(accounts));
}

std::vector<LocalBackend::OpenOrder>::iterator LocalBackend::Account::FindOrder(const std::string& productSku,
                                                                                bool isPaid) {
    return std::ranges::find_if(
        orders, [&](const OpenOrder& order) { return order.productSku == productSku && order.isPaid == isPaid; });
}

void LocalBackend::Account::Pay(OpenOrder& order) {
    // The exchange sets the flag and tells its former value in one step, so an order yields at
    // most one reward however often it is paid.
    if (!std::exchange(order.isPaid, true))
        rewards.push_back({Application::NewGuid(), "purchase", order.productSku, order.items});
}

} // namespace Vandrel::Backend
