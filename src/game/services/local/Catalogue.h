#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "game/types/Decimal.h"

template <class T>
class Fields;

/// What the local backend and the local stores sell.
class Catalogue : public Owner {
public:
    struct Product {
        static void Describe(Fields<Product>& fields);

        std::string title;
        bool isConsumable = true;
        Decimal usd;
        Decimal rub;
    };

    static void Describe(Fields<Catalogue>& fields);
    static Asset<Catalogue> Get() { return Asset<Catalogue>("data/Catalogue"); }

    /// By product id, which is also the id in every store.
    OrderedMap<std::string, Product> products;
};
