#pragma once

#include "engine/base/Global.h"
#include "engine/base/Ref.h"

/// The slot that holds the one live instance of a component class. It reads false once that instance is gone.
template <class T>
class Service {
public:
    static Ref<T> Get() { return *instance; }
    static void Set(Ref<T> newInstance) { *instance = newInstance; }

    /// Like Set, but the older component is destroyed.
    static void Replace(Ref<T> newInstance) {
        if (*instance && *instance != newInstance)
            (*instance)->Destroy();
        Set(newInstance);
    }

private:
    static inline Global<Ref<T>> instance;
};

/// Gives a class `Instance()`, which reads its Service slot. The class fills the slot when it is created.
template <class T>
class Singleton {
public:
    static Ref<T> Instance() { return Service<T>::Get(); }
};
