#pragma once

#include "engine/data/FieldCodec.h"
#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine
{

/// One axis-aligned box of a TileBoxesCollider2D, in the object's local space (world units before scale).
struct TileBox
{
    Vector2 center;
    Vector2 size;

    constexpr bool operator==(const TileBox&) const = default;
};

/// A solid made of many boxes on one body, as a tile layer produces once its tiles are merged into long
/// rectangles. Every box is offset by the collider's offset.
class TileBoxesCollider2D final : public Collider2D
{
public:
    /// Registers the designer fields under "TileBoxesCollider2D".
    static void Register(ComponentRegistry& registry);

    const std::vector<TileBox>& GetBoxes() const { return m_boxes; }
    void SetBoxes(std::vector<TileBox> boxes);

private:
    void AddShapes(ShapeBuilder& builder) const override;

    std::vector<TileBox> m_boxes;
};

/// Tile boxes are written {"center": [x, y], "size": [w, h]}.
template <> struct FieldCodec<TileBox>
{
    static constexpr const char* kTypeName = "tile box";
    static void Read(const Json& v, TileBox& out, LoadContext& ctx, const std::string& field);
};

} // namespace engine
