/*
 * Describes to the registry how a text component is read from data. Plain fields bind directly to
 * members, while font size, alignment and outline width use readers that also check the value and
 * report a bad one through the load context under the field's name.
 */
#include "engine/ui/Text.h"

#include "engine/data/ComponentRegistry.h"

namespace engine
{

void Text::Register(ComponentRegistry& registry)
{
    registry.Register<Text>("Text")
        .Field("text", &Text::m_text)
        .FieldWith("fontSize", "int",
                   [](Text& t, const Json& v, LoadContext& ctx)
                   {
                       // The number goes straight into the member, so a 0 is already stored when
                       // the check below reports it.
                       FieldCodec<int32_t>::Read(v, t.m_fontSize, ctx, "fontSize");
                       if (t.m_fontSize <= 0)
                       {
                           ctx.Fail("fontSize", "must be above 0");
                       }
                   })
        .Field("color", &Text::m_color)
        .FieldWith("alignment", "text",
                   [](Text& t, const Json& v, LoadContext& ctx)
                   {
                       std::string name;
                       FieldCodec<std::string>::Read(v, name, ctx, "alignment");
                       // The match is exact and case-sensitive: "Left" ends in the error branch,
                       // and the alignment keeps its earlier value.
                       if (name == "left")
                       {
                           t.m_alignment = TextAlignment::Left;
                       }
                       else if (name == "center")
                       {
                           t.m_alignment = TextAlignment::Center;
                       }
                       else if (name == "right")
                       {
                           t.m_alignment = TextAlignment::Right;
                       }
                       else
                       {
                           ctx.Fail("alignment",
                                    "expects \"left\", \"center\" or \"right\", got " + Excerpt(v));
                       }
                   })
        .Field("outlineColor", &Text::m_outlineColor)
        .FieldWith("outlineWidth", "int",
                   [](Text& t, const Json& v, LoadContext& ctx)
                   {
                       FieldCodec<int32_t>::Read(v, t.m_outlineWidth, ctx, "outlineWidth");
                       // Zero is accepted here, unlike for the font size, because HasOutline
                       // treats it as no outline.
                       if (t.m_outlineWidth < 0)
                       {
                           ctx.Fail("outlineWidth", "must be 0 or above");
                       }
                   });
}

} // namespace engine
