#pragma once

#include "game/services/payments/PaymentRecords.h"

#include <functional>
#include <optional>

/// Follows each payment from before the store lets go of it until its goods are in the save, so that a quit at any
/// moment neither loses nor doubles it. It is kept in the save, where no prestige touches it.
namespace Vandrel::Payments::DeliveryJournal {

// For those who hand out the goods.

/// Runs `addGoods` and closes the purchase in one commit, unless that has been done; says whether it ran.
/// Only change saved state in it, and show the reward afterwards. If it throws, the purchase stays open.
/// `vipExperience` is owed from then on, until it is settled.
bool Grant(const PurchaseArgs& purchase, const std::function<void()>& addGoods, double vipExperience = 0);

/// VIP experience that has been paid for and not added yet.
struct OwedExperience {
    std::string transactionId, productId;
    double amount = 0;
};

/// Oldest first. What is owed when a location has loaded has lost its popup to a quit or a prestige.
std::vector<OwedExperience> ExperienceOwed();
/// Runs `addExperience` and ends the debt in one commit, unless nothing is owed; says whether it ran.
bool SettleExperience(const std::string& transactionId, const std::function<void()>& addExperience);

// For the payments service.

/// These numbers are saved.
enum class Stage {
    Paid = 0,      ///< The store may or may not have taken the confirmation.
    Confirmed = 1, ///< It has; the backend is still to be told.
    Announced = 2, ///< Its revenue has been reported; the goods are due.
    Granted = 3,   ///< Remembered so that a store which lists it again gets nothing.
};

struct Entry {
    Stage stage = Stage::Paid;
    /// Its price is known from the confirmation on.
    PurchaseArgs purchase;
    double owedExperience = 0;
};

/// Oldest first.
std::vector<Entry> Entries();
std::optional<Entry> Find(const std::string& transactionId);

/// Notes a payment unless it is known, and waits for the disk. Throws if it did not get there.
void Open(const PaymentDetails& payment);
/// Moves a purchase on to `stage`, and commits.
void Advance(const PurchaseArgs& purchase, Stage stage);

} // namespace Vandrel::Payments::DeliveryJournal
