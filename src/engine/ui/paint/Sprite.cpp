#include "engine/ui/paint/Sprite.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/paint/Recipes.h"

namespace {

Global<std::set<std::string>> reported;

} // namespace

bool Sprite::Exists(const std::string& name) {
    return Recipes::Has(name);
}

float Sprite::Aspect() const {
    const Vec2 size = texture ? Vec2(texture->Size()) : Vec2(1);
    return size.x / size.y;
}

void Sprite::Verify() const {
    if (!name.empty() && !Exists(name) && reported->insert(name).second)
        Log::Error("There is no sprite '{}' in assets/sprites", name);
}

void Codec<Sprite>::Read(const Node& node, Sprite& value, Reader& reader) {
    if (!reader.Expect(node, Node::Kind::Scalar))
        return;
    value = node.Text() == noReference ? Sprite() : Sprite(node.Text());
    // A table names only sprites that the check has seen, so one that names none was cut or garbled in that name.
    if (value && (Checker::IsChecking() || Assets::IsReadingData()) && !Sprite::Exists(value.Name()))
        Assets::Fault(node, fmt::format("there is no sprite '{}'", value.Name()));
}

Node Codec<Sprite>::Write(const Sprite& value) {
    return value.Name().empty() ? Node() : Node::Scalar(value.Name());
}
