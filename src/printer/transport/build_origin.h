#pragma once

namespace marletcal {

// Who can change the build constants of this program: whoever built it from
// the source, or, for an installed package, nobody short of installing
// another package. The hints name what that user can do.
enum class BuildOrigin { Source, Package };

}  // namespace marletcal
