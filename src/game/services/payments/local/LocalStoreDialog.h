#pragma once

#include "engine/base/Async.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

#include <deque>

class Button;
class Label;

/// Where a local store asks the player to pay. It lies over every window, outlasts locations and needs no game time.
class LocalStoreDialog : public Component, public Singleton<LocalStoreDialog> {
public:
    struct Offer {
        std::string store, product, price;
    };

    static void Describe(Fields<LocalStoreDialog>& fields);

    /// Whether the player pays. Offers take turns.
    Async<bool> Ask(Offer offer);

private:
    struct Question {
        Offer offer;
        Completion<bool> answer;
    };

    void OnCreate() override;
    void Answer(bool isPaying);
    void ShowNext();

    Ref<SceneObject> dialog;
    Ref<Label> storeText, productText, priceText;
    Ref<Button> payButton, cancelButton, closeButton;

    std::deque<Question> questions;
};
