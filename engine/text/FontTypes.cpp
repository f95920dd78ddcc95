/*
 * Applies one markup change to the stack; whether a closing tag matches its opening one is not
 * checked here.
 */
#include "engine/text/FontTypes.h"

void TextFormatStack::Apply(const TextFormatChange& change) {
    if (change.flags & kFormatClosing) {
        if (m_Formats.size() > 1)
            m_Formats.pop_back();
        return;
    }
    // Fields without a flag carry over from the enclosing format.
    TextFormat next = m_Formats.back();
    if (change.flags & kFormatBold)
        next.style |= 1;
    if (change.flags & kFormatItalic)
        next.style |= 2;
    if (change.flags & kFormatColor)
        next.color = change.color;
    if (change.flags & kFormatSize)
        next.size = change.size;
    if (change.flags & kFormatMaterial)
        next.material = change.material;
    m_Formats.push_back(next);
}
