/*
 * Samples keyed curves and converts them to and from data nodes. Read admits keys only in order of
 * time, and the binary search in Evaluate depends on that order.
 */
#include "engine/animation/Curve.h"

#include <algorithm>

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    // The first key strictly later than `time`, so the one before it is at or before `time` and
    // `span` cannot be zero. Where two keys share a time, the later one in the list counts from
    // that moment, which makes a step.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return keys.front().value;
    if (next == keys.end())
        return keys.back().value;

    const Key& from = *std::prev(next);
    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    // Tangents are slopes per unit of time, so `span` scales them to the segment. The term
    // vanishes at both ends and leaves the key values alone.
    const float slopes = span * t * (1 - t) * ((1 - t) * from.outTangent - t * next->inTangent);
    return from.value + (next->value - from.value) * t * t * (3 - 2 * t) + slopes;
}

void Codec<Curve>::Read(const Node& node, Curve& value, Reader& reader) {
    if (!reader.Expect(node, Node::Kind::List))
        return;
    value.keys.clear();
    for (const Node& item : node.Items()) {
        const auto numbers = ReadValue<std::vector<float>>(item);
        // With three numbers, `back()` is the third one again, so [1, 5, 2] arrives and leaves
        // with slope 2.
        if (numbers.size() < 2 || numbers.size() > 4)
            Assets::Fault(item, "A curve key is a time, a value and up to two tangents");
        else if (!value.keys.empty() && numbers[0] < value.keys.back().time)
            Assets::Fault(item, "Curve keys must be in order of time");
        else if (numbers.size() == 2)
            value.keys.push_back({numbers[0], numbers[1]});
        else
            value.keys.push_back({numbers[0], numbers[1], numbers[2], numbers.back()});
    }
}

Node Codec<Curve>::Write(const Curve& value) {
    std::vector<Vec4> keys;
    for (const Curve::Key& key : value.keys)
        keys.emplace_back(key.time, key.value, key.inTangent, key.outTangent);
    return Codec<std::vector<Vec4>>::Write(keys);
}
