#pragma once

// Kept for content that names it; it carries nothing.
class LevelConfig {};
