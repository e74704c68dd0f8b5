#pragma once

#include "engine/data/JsonRecord.h"

#include <optional>
#include <string>
#include <vector>

/// What travels to and from the backend. The names of the fields are the keys on the wire.
namespace Vandrel::Backend::BackendApi {

struct LoginGuestRequest {
    JSON_FIELDS(deviceId, gameId, createProfile);
    std::string deviceId;
    std::string gameId;
    bool createProfile = false;
};

struct AuthCredentials {
    JSON_FIELDS(userId, authToken, refreshToken);
    std::string userId;
    std::string authToken;
    std::string refreshToken;
};

struct LoginGuestResponse {
    JSON_FIELDS(credentials);
    AuthCredentials credentials;
};

struct RefreshSessionRequest {
    JSON_FIELDS(refreshToken, gameId);
    std::string refreshToken;
    std::string gameId;
};

struct RefreshSessionResponse {
    JSON_FIELDS(authToken, userId);
    std::string authToken;
    std::string userId;
};

inline constexpr int deepestRewardLevel = 5;

/// A node of a reward tree. Each level is a type of its own, which is what limits the depth.
template <int Level>
struct RewardItemAt {
    JSON_FIELDS(sku, quantity, nestedItems);
    std::string sku;
    double quantity = 0;
    std::vector<RewardItemAt<Level + 1>> nestedItems;
};

template <>
struct RewardItemAt<deepestRewardLevel> {
    JSON_FIELDS(sku, quantity);
    std::string sku;
    double quantity = 0;
};

using RewardItem = RewardItemAt<1>;

struct Reward {
    JSON_FIELDS(rewardId, reason, source, items);
    std::string rewardId;
    std::string reason;
    std::string source;
    std::vector<RewardItem> items;
};

struct RewardGetAllUnclaimedResponse {
    JSON_FIELDS(rewards);
    std::vector<Reward> rewards;
};

struct RewardSetClaimedRequest {
    JSON_FIELDS(rewardId);
    std::string rewardId;
};

struct UserStatusResponse {
    JSON_FIELDS(hasUnclaimedRewards);
    bool hasUnclaimedRewards = false;
};

struct Product {
    JSON_FIELDS(productSku, googlePlaySku, appStoreSku, ruStoreSku, productType, rewards);
    std::string productSku;
    std::string googlePlaySku;
    std::string appStoreSku;
    std::string ruStoreSku;
    std::string productType;
    std::vector<RewardItem> rewards;
};

struct ProductsGetResponse {
    JSON_FIELDS(products);
    std::vector<Product> products;
};

struct CreateOrderRequest {
    JSON_FIELDS(productSku, rewardsOverride);
    std::string productSku;
    /// Without one, the order grants what the product does.
    std::optional<std::vector<RewardItem>> rewardsOverride;
};

struct CreateOrderResponse {
    void ReadJsonFields(const Json&) {}
};

struct SetClientStatusRequest {
    JSON_FIELDS(productSku, status);
    std::string productSku;
    /// "Delivered", "Cancelled", "Failed" or the reason of a failure.
    std::string status;
};

struct UpdateAttributesRequest {
    JSON_FIELDS(gameBundleID, gameVersion, installerName, adjustID, appMetricaID, gpsADID, level, playtime,
                rewardedWatchTimes);
    std::string gameBundleID;
    std::string gameVersion;
    std::string installerName;
    std::string adjustID;
    std::string appMetricaID;
    std::string gpsADID;
    int level = 0;
    int playtime = 0;
    int rewardedWatchTimes = 0;
};

} // namespace Vandrel::Backend::BackendApi
