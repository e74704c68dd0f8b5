/*
 * Keeps one row per payment transaction as a JSON array in the preferences. Each call reads the
 * whole journal afresh through Load, which sets aside rows that do not read, and changes to a row
 * go through Save, which writes the whole array back. Open and Advance write rows built from the
 * payment, while Grant and SettleExperience share CloseWith, which puts the caller's change and
 * the closing row into one batch. A closed row stays in the journal, and that is how a second
 * Grant for the same transaction is turned down.
 */
#include "game/services/payments/DeliveryJournal.h"

#include "engine/base/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/platform/Preferences.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Shop.h"

namespace Vandrel::Payments::DeliveryJournal {

namespace {

constexpr std::string_view saveKey = "DeliveryJournal";

/// An entry as it is saved.
struct Row {
    JSON_FIELDS(transactionId, stage, productId, storeProductId, provider, store, receiptId, receipt, currency, price,
                isSandbox, rewardId, owedExperience);
    std::string transactionId;
    Stage stage = Stage::Paid;
    std::string productId, storeProductId, provider, store, receiptId, receipt, currency, price;
    bool isSandbox = false;
    std::string rewardId;
    double owedExperience = 0;

    // The stage comes from a saved number, so it can lie outside the enum: 0 to 3 pass, a saved 4
    // does not. A row without a transaction id could not be matched to its payment.
    bool IsSound() const {
        return !transactionId.empty() && static_cast<int>(stage) >= static_cast<int>(Stage::Paid)
               && static_cast<int>(stage) <= static_cast<int>(Stage::Granted);
    }
    void Fit(FieldFit& fit) { fit("owedExperience", owedExperience, Within(0, mostVipExperienceOfAPurchase)); }
};

// Leaves owedExperience at 0; a debt is written by CloseWith alone.
Row ToRow(const PurchaseArgs& purchase, Stage stage) {
    const ConfirmedPayment& payment = purchase.confirmedPayment;
    return {.transactionId = payment.transactionId,
            .stage = stage,
            .productId = payment.productId,
            .storeProductId = payment.storeSpecificProductId,
            .provider = payment.providerName,
            .store = payment.receipt.store,
            .receiptId = payment.receipt.transactionId,
            .receipt = payment.receipt.payload,
            .currency = payment.isoCurrencyCode,
            .price = payment.localizedPrice.ToString(),
            .isSandbox = payment.isSandbox,
            .rewardId = purchase.rewardId};
}

Entry ToEntry(const Row& row) {
    const PaymentDetails details{
        row.productId, row.storeProductId, row.transactionId, {row.store, row.receiptId, row.receipt}, row.provider};
    // Rows written by CloseWith carry no price. A price that does not parse becomes a default
    // Decimal, so one such row does not keep the others from being listed.
    const ConfirmedPayment payment{details, row.currency, Decimal::Parse(row.price).value_or(Decimal()), row.isSandbox};
    return {row.stage, {payment, row.rewardId}, row.owedExperience};
}

/// The journal with each row that reads kept, its owed experience within range; the rows that do not read are
/// set aside under a key of their own for whoever mends the save. A journal of which no row reads is set aside whole.
std::optional<std::string> FitJournal(std::string_view text) {
    const Json rows = Json::Parse(text);
    Json sound = Json::Array(), unread = Json::Array();
    bool isChanged = false;
    for (const Json& item : rows.Items()) {
        try {
            Row row = FromJson<Row>(item);
            if (!row.IsSound())
                throw JsonError("it names no purchase or no stage");
            FieldFit fit;
            row.Fit(fit);
            isChanged |= fit.IsChanged();
            sound.Add(fit.IsChanged() ? Json::Parse(WithFittedFields(item.ToText(), ToJson(row))) : item);
        } catch (const std::exception&) {
            unread.Add(item);
        }
    }
    if (!unread.Items().empty()) {
        if (sound.Items().empty())
            throw JsonError("no row reads");
        std::string aside;
        // Takes the first free number, damaged-1, then damaged-2 and so on, so that rows set aside
        // earlier are not overwritten.
        for (int number = 1; aside.empty() || Preferences::HasKey(aside); ++number)
            aside = fmt::format("{}.damaged-{}", saveKey, number);
        Preferences::SetString(aside, unread.ToText());
    }
    // Of three rows with one at stage 7, the two others are returned and the third is under the
    // damaged key. An untouched journal gives nullopt.
    return isChanged || !unread.Items().empty() ? std::optional(sound.ToText()) : std::nullopt;
}

/// Peeked rather than registered, since a prestige must not delete it.
std::vector<Row> Load() {
    const std::string text = SavedString::Peek(std::string(saveKey), "[]", RecordFitting(FitJournal));
    return FromJsonText<std::vector<Row>>(text);
}

/// Replaces the row of the same transaction, or appends. False if the commit is still to come.
bool Save(const Row& row) {
    std::vector<Row> rows = Load();
    // A replaced row keeps its place and a new one goes to the end, which keeps Entries and
    // ExperienceOwed oldest first.
    const auto old = std::ranges::find(rows, row.transactionId, &Row::transactionId);
    (old == rows.end() ? rows.emplace_back() : *old) = row;
    Preferences::SetString(saveKey, ToJsonText(rows));
    return Preferences::Flush();
}

// The closing row keeps only the ids, the stage and the debt; receipt, price and reward id are
// dropped. Save runs after handOver, so an exception from handOver leaves the row as it was.
void CloseWith(const std::function<void()>& handOver, const PaymentDetails& payment, double owedExperience) {
    const Preferences::Batch batch;
    handOver();
    Save({.transactionId = payment.transactionId,
          .stage = Stage::Granted,
          .productId = payment.productId,
          .owedExperience = owedExperience});
}

} // namespace

bool Grant(const PurchaseArgs& purchase, const std::function<void()>& addGoods, double vipExperience) {
    const auto entry = Find(purchase.confirmedPayment.transactionId);
    // A purchase without an entry is granted too; only a row at Granted refuses.
    if (entry && entry->stage == Stage::Granted)
        return false;
    CloseWith(addGoods, purchase.confirmedPayment, vipExperience);
    return true;
}

std::vector<OwedExperience> ExperienceOwed() {
    std::vector<OwedExperience> debts;
    for (const Row& row : Load())
        if (row.owedExperience > 0)
            debts.push_back({row.transactionId, row.productId, row.owedExperience});
    return debts;
}

bool SettleExperience(const std::string& transactionId, const std::function<void()>& addExperience) {
    const auto entry = Find(transactionId);
    // With 5 owed, the first call adds it and rewrites the row with 0, so a second call returns
    // false.
    if (!entry || entry->owedExperience <= 0)
        return false;
    CloseWith(addExperience, entry->purchase.confirmedPayment, 0);
    return true;
}

std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    for (const Row& row : Load())
        entries.push_back(ToEntry(row));
    return entries;
}

std::optional<Entry> Find(const std::string& transactionId) {
    const std::vector<Row> rows = Load();
    const auto row = std::ranges::find(rows, transactionId, &Row::transactionId);
    return row == rows.end() ? std::nullopt : std::optional(ToEntry(*row));
}

void Open(const PaymentDetails& payment) {
    const PurchaseArgs unpriced{.confirmedPayment = {payment, "", Decimal()}};
    // A known payment is only flushed, not rewritten, since a new row would put one that is
    // already Confirmed back to Paid.
    const bool isOnDisk = Find(payment.transactionId) ? Preferences::Flush() : Save(ToRow(unpriced, Stage::Paid));
    if (!isOnDisk)
        throw std::runtime_error("The delivery journal could not be saved");
}

void Advance(const PurchaseArgs& purchase, Stage stage) {
    Save(ToRow(purchase, stage));
}

} // namespace Vandrel::Payments::DeliveryJournal
