/*
 * Queues offers and shows the one at the front until a button answers it. Ask waits on a
 * completion kept beside its offer, and Answer fulfils it; cancelling and closing both count as a
 * refusal.
 */
#include "game/services/payments/local/LocalStoreDialog.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"

REGISTER_COMPONENT(LocalStoreDialog) {
    fields.Required("dialog", &LocalStoreDialog::dialog);
    fields.Required("storeText", &LocalStoreDialog::storeText);
    fields.Required("productText", &LocalStoreDialog::productText);
    fields.Required("priceText", &LocalStoreDialog::priceText);
    fields.Required("payButton", &LocalStoreDialog::payButton);
    fields.Required("cancelButton", &LocalStoreDialog::cancelButton);
    fields.Required("closeButton", &LocalStoreDialog::closeButton);
}

void LocalStoreDialog::OnCreate() {
    Service<LocalStoreDialog>::Set(this);
    payButton->Clicked.Subscribe(this, [this] { Answer(true); });
    cancelButton->Clicked.Subscribe(this, [this] { Answer(false); });
    closeButton->Clicked.Subscribe(this, [this] { Answer(false); });
}

Async<bool> LocalStoreDialog::Ask(Offer offer) {
    const Completion<bool> answer;
    questions.push_back({std::move(offer), answer});
    // With an older question still open this changes nothing on screen, as the front stays the
    // same.
    ShowNext();
    co_return co_await answer;
}

void LocalStoreDialog::Answer(bool isPaying) {
    if (questions.empty())
        return;
    // Copied out first, because pop_front destroys the question that holds it.
    const Completion<bool> answer = questions.front().answer;
    questions.pop_front();
    // The window moves on before the waiter is told, so code that resumes and asks again finds the
    // queue in order.
    ShowNext();
    answer.Succeed(isPaying);
}

void LocalStoreDialog::ShowNext() {
    dialog->SetActive(!questions.empty());
    if (questions.empty())
        return;
    const Offer& offer = questions.front().offer;
    storeText->SetText(offer.store);
    productText->SetText(offer.product);
    priceText->SetText(offer.price);
}
