#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Component;
class ComponentRegistry;

/// The required reference fields (SchemaBuilder::RequiredField) of `component` that are empty, by name.
std::vector<std::string> EmptyRequiredReferences(const Component& component,
                                                 const ComponentRegistry& registry);

/// True when every required reference of `component` is set. Otherwise logs one warning naming the
/// object and the field and disables the component, so it stays idle instead of following a null
/// reference; call it at the top of each hook or method that uses those references. A disabled
/// component gets false without a second warning.
bool RequiredReferencesSet(Component& component);

/// The same for a reference the component finds itself (a sibling component it needs): when `present`
/// is false, logs one warning naming the object and `what`, disables the component and returns false.
bool RequireReference(Component& component, bool present, std::string_view what);

} // namespace engine
