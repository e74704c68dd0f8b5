#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Frame.h"
#include "engine/base/Ref.h"
#include "engine/base/Strings.h"
#include "engine/data/Codec.h"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Begins the list of a class's operations that tools call by name, with arguments written as text:
///
///     REGISTER_OPERATIONS(Simulator) {
///         operations.Add("Simulate", &Simulator::Simulate, {"minTimer", "debugOn", "stepSeconds", "maxAge"});
///     }
#define REGISTER_OPERATIONS(Type)                                                                                      \
    static void UNIQUE_OPERATIONS(Type)(Operations<Type>&);                                                            \
    [[maybe_unused]] static const bool UNIQUE_NAME = OperationList::Register<Type>(#Type, UNIQUE_OPERATIONS(Type));    \
    static void UNIQUE_OPERATIONS(Type)([[maybe_unused]] Operations<Type> & operations)
#define UNIQUE_OPERATIONS(Type) Type##Operations

/// An argument that cannot be read as its parameter's type, or a call that names nothing.
class OperationError : public std::invalid_argument {
public:
    using invalid_argument::invalid_argument;
};

/// How one argument is read from its text: numbers, words, truth values, the names of enumerations, and values as
/// asset files write them.
template <class T>
T ReadArgument(std::string_view text) {
    if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>) {
        return T(text);
    } else if constexpr (std::same_as<T, Node>) {
        return Node::Parse(text, "an argument");
    } else if constexpr (std::same_as<T, bool>) {
        if (text == "true" || text == "false")
            return text == "true";
        throw OperationError(fmt::format("'{}' is not true or false", text));
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (const auto number = Strings::Parse<T>(text))
            return *number;
        throw OperationError(fmt::format("'{}' is not a number of the kind needed", text));
    } else if constexpr (NamedEnum<T>) {
        if (const auto value = EnumTable::Of<T>().ValueOf(text))
            return static_cast<T>(*value);
        std::vector<std::string_view> names;
        for (const auto& member : EnumTable::Of<T>().Members())
            names.push_back(member.name);
        throw OperationError(fmt::format("'{}' is none of {}", text, fmt::join(names, ", ")));
    } else {
        static_assert(sizeof(T) == 0, "Operations take numbers, texts, truth values, enumerations and nodes");
    }
}

/// How a return value is printed.
template <class T>
std::string WriteResult(const T& value) {
    if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>)
        return std::string(value);
    else if constexpr (std::same_as<T, bool>)
        return value ? "true" : "false";
    else if constexpr (requires { Codec<T>::Write(value); })
        return Codec<T>::Write(value).ToText();
    else
        return fmt::to_string(value);
}

/// How a parameter's kind reads in help texts.
template <class T>
std::string ParameterKind() {
    if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>)
        return "text";
    else if constexpr (std::same_as<T, Node>)
        return "value";
    else
        return TypeName(typeid(T));
}

template <class T>
class Operations;

/// The operations of one class, with their types erased.
class OperationList {
public:
    struct Operation {
        std::string_view name;
        /// "minTimer: float", for help texts.
        std::vector<std::string> parameters;
        /// Works without an object.
        bool isStatic = false;
        /// Returns the result as text, or nothing for an operation that returns nothing. Throws OperationError for a
        /// wrong argument, and whatever the operation throws.
        std::function<std::optional<std::string>(void* object, const std::vector<std::string>& arguments)> call;
    };

    template <class T>
    static bool Register(std::string_view name, void (*describe)(Operations<T>&));

    /// Null for a class without operations.
    static const OperationList* Find(std::string_view className);
    /// Every class with operations, by name.
    static std::vector<std::string_view> Classes();

    std::string_view ClassName() const { return className; }
    /// The object itself when it is of this class, else null.
    void* Cast(Owner& object) const { return cast(object); }
    /// Null for an unknown name.
    const Operation* Get(std::string_view name) const;
    const std::vector<Operation>& All() const { return operations; }

protected:
    std::string_view className;
    void* (*cast)(Owner&) = nullptr;
    std::vector<Operation> operations;

private:
    static bool Add(std::unique_ptr<OperationList> list);
};

/// What a class fills in, once, to offer its operations.
template <class T>
class Operations : public OperationList {
public:
    template <class R, class... A>
    void Add(std::string_view name, R (T::*method)(A...), std::array<std::string_view, sizeof...(A)> names = {}) {
        AddCall<R, A...>(name, names, false, [method](void* object, A... arguments) -> R {
            return (static_cast<T*>(object)->*method)(std::forward<A>(arguments)...);
        });
    }
    template <class R, class... A>
    void Add(std::string_view name, R (T::*method)(A...) const, std::array<std::string_view, sizeof...(A)> names = {}) {
        AddCall<R, A...>(name, names, false, [method](void* object, A... arguments) -> R {
            return (static_cast<const T*>(object)->*method)(std::forward<A>(arguments)...);
        });
    }
    /// A class-level operation.
    template <class R, class... A>
    void Add(std::string_view name, R (*function)(A...), std::array<std::string_view, sizeof...(A)> names = {}) {
        AddCall<R, A...>(name, names, true,
                         [function](void*, A... arguments) -> R { return function(std::forward<A>(arguments)...); });
    }

private:
    template <class R, class... A, class Invoke>
    void AddCall(std::string_view name, std::array<std::string_view, sizeof...(A)> names, bool isStatic,
                 Invoke invoke) {
        Operation operation{.name = name, .isStatic = isStatic};
        std::size_t index = 0;
        ((operation.parameters.push_back(fmt::format("{}{}{}", names[index].empty() ? "" : names[index],
                                                     names[index].empty() ? "" : ": ",
                                                     ParameterKind<std::decay_t<A>>())),
          ++index),
         ...);
        operation.call = [invoke, name](void* object,
                                        const std::vector<std::string>& arguments) -> std::optional<std::string> {
            if (arguments.size() != sizeof...(A))
                throw OperationError(
                    fmt::format("{} takes {} arguments, not {}", name, sizeof...(A), arguments.size()));
            return Call<R, A...>(invoke, object, arguments, std::index_sequence_for<A...>());
        };
        operations.push_back(std::move(operation));
    }

    template <class R, class... A, class Invoke, std::size_t... I>
    static std::optional<std::string> Call(const Invoke& invoke, void* object, const std::vector<std::string>& texts,
                                           std::index_sequence<I...>) {
        // Read every argument before the call, so that a wrong one changes nothing.
        std::tuple<std::decay_t<A>...> arguments{ReadArgument<std::decay_t<A>>(texts[I])...};
        if constexpr (std::is_void_v<R>) {
            invoke(object, std::get<I>(arguments)...);
            return std::nullopt;
        } else {
            return WriteResult<std::decay_t<R>>(invoke(object, std::get<I>(arguments)...));
        }
    }
};

template <class T>
bool OperationList::Register(std::string_view name, void (*describe)(Operations<T>&)) {
    auto list = std::make_unique<Operations<T>>();
    list->className = name;
    list->cast = [](Owner& object) -> void* { return dynamic_cast<T*>(&object); };
    describe(*list);
    return Add(std::move(list));
}

/// Work that an operation started and that goes on after it returns, such as a child process. Whoever runs operations
/// to the end of a process waits for all of it.
namespace PendingWork {

/// Counts as pending until the returned value is dropped, on whatever thread.
std::shared_ptr<void> Begin();
/// How many pieces are pending.
int Count();
/// Blocks until none is pending.
void WaitAll();

} // namespace PendingWork
