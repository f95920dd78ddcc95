/*
 * Defines the destructor out of line; it only destroys the members.
 */
#include "engine/player/PreloadData.h"

PreloadData::~PreloadData() = default;
