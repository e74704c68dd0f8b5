#pragma once

#include "engine/data/Checker.h"
#include "engine/data/Codec.h"

#include <bit>
#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

/// Begins the definition of `Type::Describe` and lets asset files name the class: as the `type` of a data asset or of
/// an entry in a polymorphic list. `Type` derives from Owner.
#define REGISTER_TYPE(Type)                                                                                            \
    [[maybe_unused]] static const bool UNIQUE_NAME = TypeInfo::Register<Type>(#Type);                                  \
    void Type::Describe([[maybe_unused]] Fields<Type>& fields)

template <class T>
class Fields;

/// The data assets that a value names, so that they can be parsed before it is read. Most values name none.
template <class T>
struct NamedAssets {
    static constexpr bool canName = false;
    static void Collect(const Node&, std::vector<std::string>&) {}
};

/// Each number of a value, for the bounds that its field declares: a number itself, or those of a vector, list,
/// optional or map of numbers.
template <class T>
struct Numbers;

template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
struct Numbers<T> {
    static void Each(const T& value, const auto& visit) { visit(static_cast<double>(value)); }
};

template <glm::length_t L, class T, glm::qualifier Q>
struct Numbers<glm::vec<L, T, Q>> {
    static void Each(const glm::vec<L, T, Q>& value, const auto& visit) {
        for (glm::length_t i = 0; i < L; ++i)
            visit(static_cast<double>(value[i]));
    }
};

template <class T>
struct Numbers<std::optional<T>> {
    static void Each(const std::optional<T>& value, const auto& visit) {
        if (value)
            Numbers<T>::Each(*value, visit);
    }
};

template <class T>
struct Numbers<std::vector<T>> {
    static void Each(const std::vector<T>& values, const auto& visit) {
        for (const T& value : values)
            Numbers<T>::Each(value, visit);
    }
};

template <class Key, class Value>
struct Numbers<OrderedMap<Key, Value>> {
    static void Each(const OrderedMap<Key, Value>& map, const auto& visit) {
        for (const auto& [key, value] : map)
            Numbers<Value>::Each(value, visit);
    }
};

/// A type with a `static void Describe(Fields<T>&)` of its own.
template <class T>
concept Described = requires(Fields<T>& fields) { T::Describe(fields); };

/// The declared fields of one class, with the types erased. It drives loading, cloning, checking and writing back.
class FieldList {
public:
    template <Described T>
    static const FieldList& Of() {
        static const FieldList list = [] {
            Fields<T> fields;
            T::Describe(fields);
            return static_cast<FieldList&>(fields);
        }();
        return list;
    }

    /// `node` is a map or null. `ownKey` is one that the caller has dealt with.
    void Read(const Node& node, void* object, Reader& reader, std::string_view ownKey = {}) const;
    std::vector<Node::Entry> Write(const void* object) const;
    void Copy(const void* from, void* to, const Counterparts& counterparts) const;
    /// Applies the rules, if assets are being checked, and those that every read applies. Throws AssetError when one of
    /// those fails outside a check.
    void Check(const Node& node, const void* object, const Reader& reader) const;
    /// The action of that name bound to `object`; empty when there is none.
    std::function<void()> FindAction(std::string_view name, void* object) const;
    /// Adds the data assets that `node` names in fields of type `Asset`, also within records and lists.
    void CollectAssets(const Node& node, std::vector<std::string>& paths) const;

protected:
    struct Operations {
        void (*read)(const Node&, void*, Reader&);
        Node (*write)(const void*);
        void (*copy)(const void*, void*, const Counterparts&);
        /// Null for a type that can name no data asset.
        void (*collectAssets)(const Node&, std::vector<std::string>&);
    };
    /// A pointer to a data member, of whatever class and type.
    enum class MemberBits : std::ptrdiff_t {};

    /// The numbers that a sound file gives a field; every read checks them.
    struct Bounds {
        double least, most;
        /// The first number of the value outside them; null for a field without bounds.
        std::optional<double> (*outside)(const void* value, double least, double most);
    };
    struct Field {
        std::string_view name;
        bool isRequired;
        MemberBits member;
        void* (*locate)(void* object, MemberBits member);
        const Operations* operations;
        Bounds bounds;
    };
    struct BaseClass {
        const FieldList* list;
        void* (*cast)(void* object);
    };

    template <class Value>
    static constexpr Operations operationsOf{
        [](const Node& node, void* value, Reader& reader) {
            Codec<Value>::Read(node, *static_cast<Value*>(value), reader);
        },
        [](const void* value) { return Codec<Value>::Write(*static_cast<const Value*>(value)); },
        [](const void* from, void* to, const Counterparts& counterparts) {
            CopyValue(*static_cast<const Value*>(from), *static_cast<Value*>(to), counterparts);
        },
        NamedAssets<Value>::canName ? &NamedAssets<Value>::Collect : nullptr};

    template <class Value, class Least, class Most>
    static Bounds BoundsOf(const Within<Least, Most>& within) {
        return {static_cast<double>(within.least), static_cast<double>(within.most),
                [](const void* value, double least, double most) {
                    std::optional<double> found;
                    Numbers<Value>::Each(*static_cast<const Value*>(value), [&](double number) {
                        if (!found && !(number >= least && number <= most))
                            found = number;
                    });
                    return found;
                }};
    }

    void AddField(const Field& field);
    void AddBase(BaseClass base);
    void AddRule(std::function<void(const void*, const Checker&)> rule, bool isOnEveryRead = false);
    void AddAction(std::string_view name, std::function<void(void*)> action);

private:
    /// Visits the bases first, each with `object` cast to it.
    template <class Visit>
    void ForEachList(const void* object, Visit&& visit) const;
    template <class Visit>
    void ForEachField(const void* object, Visit&& visit) const;

    std::vector<Field> fields;
    std::vector<BaseClass> bases;
    /// Whether any field, also of a base, can name a data asset; most classes' cannot, and are not searched.
    bool namesAssets = false;
    std::vector<std::function<void(const void*, const Checker&)>> rules, everyReadRules;
    OrderedMap<std::string_view, std::function<void(void*)>> actions;
};

/// What a class fills in, once, to say which of its members asset files set.
template <class T>
class Fields : public FieldList {
public:
    /// Takes over everything that the base class describes.
    template <Described B>
    void Base() {
        AddBase({&Of<B>(), [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); }});
    }

    template <class Value, class Class>
    void Required(std::string_view name, Value Class::* member) {
        Add(name, member, true);
    }

    /// Left out of a file, it keeps the member's initial value.
    template <class Value, class Class>
    void Optional(std::string_view name, Value Class::* member) {
        Add(name, member, false);
    }

    /// A number, or numbers, that a sound file holds from `least` to `most`: every read checks them, and a table
    /// that holds another fails to load and is named with the line.
    template <class Value, class Class, class Least, class Most>
    void Required(std::string_view name, Value Class::* member, Within<Least, Most> bounds) {
        Add(name, member, true, BoundsOf<Value>(bounds));
    }

    template <class Value, class Class, class Least, class Most>
    void Optional(std::string_view name, Value Class::* member, Within<Least, Most> bounds) {
        Add(name, member, false, BoundsOf<Value>(bounds));
    }

    /// A test that `--check` applies: `rule(const T&, const Checker&)`, or a const method that takes the checker.
    /// A component's rules run once its whole scene is loaded; a record's as soon as the record is.
    template <class Test>
    void Rule(Test rule) {
        AddRule([rule](const void* object, const Checker& checker) {
            std::invoke(rule, *static_cast<const T*>(object), checker);
        });
    }

    /// A rule that every read of the asset applies too: for a table that a file cut short or garbled leaves with rows
    /// missing, so that reading it fails at once and names it, rather than a use of the missing row later on.
    template <class Test>
    void RuleOnEveryRead(Test rule) {
        AddRule([rule](const void* object,
                       const Checker& checker) { std::invoke(rule, *static_cast<const T*>(object), checker); },
                true);
    }

    /// Offers a method without arguments to events that are bound in asset files (see Actions).
    template <class Method>
    void Action(std::string_view name, Method method) {
        AddAction(name, [method](void* object) { std::invoke(method, *static_cast<T*>(object)); });
    }

private:
    template <class Value, class Class>
    void Add(std::string_view name, Value Class::* member, bool isRequired, Bounds bounds = {}) {
        const auto locate = [](void* object, MemberBits bits) -> void* {
            return &(static_cast<T*>(object)->*std::bit_cast<Value Class::*>(bits));
        };
        AddField({name, isRequired, std::bit_cast<MemberBits>(member), locate, &operationsOf<Value>, bounds});
    }
};

/// A class that asset files can name.
struct TypeInfo {
    template <class T>
    static bool Register(std::string_view name) {
        return Add({name, &typeid(T), []() -> Owner* { return new T(); }, &FieldList::Of<T>});
    }

    /// Null for an unknown name.
    static const TypeInfo* Find(std::string_view name);
    /// Throws if the object's class is not registered.
    static const TypeInfo& Of(const Owner& object);

    /// Adds the data assets that fields of a `{type: Name, ...}` map name. Any thread may ask.
    static void CollectAssetsOfTyped(const Node& node, std::vector<std::string>& paths);
    /// Makes and reads an object from `{type: Name, ...}` or just `Name`; null after a fault.
    static std::unique_ptr<Owner> ReadTyped(const Node& node, Reader& reader, const std::type_info& base,
                                            bool (*derivesFromBase)(const Owner&));
    static Node WriteTyped(const Owner& object);
    static std::unique_ptr<Owner> CopyTyped(const Owner& object, const Counterparts& counterparts);

    std::string_view name;
    const std::type_info* type;
    Owner* (*create)();
    /// Takes the address of the whole object: `dynamic_cast<void*>(owner)`.
    const FieldList& (*fields)();

private:
    static bool Add(const TypeInfo& info);
};

/// A record is a map of its fields.
template <Described T>
struct Codec<T> {
    static void Read(const Node& node, T& record, Reader& reader) {
        FieldList::Of<T>().Read(node, &record, reader);
        FieldList::Of<T>().Check(node, &record, reader);
    }
    static Node Write(const T& record) { return Node::Map(FieldList::Of<T>().Write(&record)); }
    static void Copy(const T& from, T& to, const Counterparts& counterparts) {
        FieldList::Of<T>().Copy(&from, &to, counterparts);
    }
};

template <class T>
struct NamedAssets<Asset<T>> {
    static constexpr bool canName = true;
    static void Collect(const Node& node, std::vector<std::string>& paths) {
        if (node.IsScalar() && node.Text() != noReference)
            paths.push_back(node.Text());
    }
};

template <Described T>
struct NamedAssets<T> {
    static constexpr bool canName = true;
    static void Collect(const Node& node, std::vector<std::string>& paths) {
        FieldList::Of<T>().CollectAssets(node, paths);
    }
};

template <class T>
struct NamedAssets<std::optional<T>> : NamedAssets<T> {};

template <class T>
struct NamedAssets<std::vector<T>> {
    static constexpr bool canName = NamedAssets<T>::canName;
    static void Collect(const Node& node, std::vector<std::string>& paths) {
        for (const Node& item : node.Items())
            NamedAssets<T>::Collect(item, paths);
    }
};

template <class Key, class Value>
struct NamedAssets<OrderedMap<Key, Value>> {
    static constexpr bool canName = NamedAssets<Value>::canName;
    static void Collect(const Node& node, std::vector<std::string>& paths) {
        for (const auto& [key, value] : node.Entries())
            NamedAssets<Value>::Collect(value, paths);
    }
};

/// An owning pointer holds any registered class that derives from, or implements, `Base`.
template <class Pointer, class Base>
struct PolymorphicCodec {
    static void Read(const Node& node, Pointer& pointer, Reader& reader) {
        const auto derives = [](const Owner& object) { return dynamic_cast<const Base*>(&object) != nullptr; };
        Adopt(TypeInfo::ReadTyped(node, reader, typeid(Base), derives), pointer);
    }
    static Node Write(const Pointer& pointer) {
        return pointer ? TypeInfo::WriteTyped(dynamic_cast<const Owner&>(*pointer)) : Node();
    }
    static void Copy(const Pointer& from, Pointer& to, const Counterparts& counterparts) {
        Adopt(from ? TypeInfo::CopyTyped(dynamic_cast<const Owner&>(*from), counterparts) : nullptr, to);
    }

private:
    static void Adopt(std::unique_ptr<Owner> object, Pointer& pointer) {
        pointer.reset(dynamic_cast<Base*>(object.release()));
    }
};

template <class Base>
struct Codec<std::unique_ptr<Base>> : PolymorphicCodec<std::unique_ptr<Base>, Base> {};
template <class Base>
struct Codec<std::shared_ptr<Base>> : PolymorphicCodec<std::shared_ptr<Base>, Base> {};
