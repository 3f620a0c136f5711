/*
 * Registers the manifest type for reflection, exposing its list as "bundles".
 */
#include "game/framework/AssetBundleManifest.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(AssetBundleManifest, "AssetBundleManifest") { t.Field("bundles", &AssetBundleManifest::bundles); }
