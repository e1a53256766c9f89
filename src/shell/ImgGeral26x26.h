#pragma once

#include <QIcon>

// The shared 26 x 26 image list of the image module (TDMImg), as far as the screens use it:
// image 119, a green tick (validated), and image 120, a blue check mark (to validate). The
// images are drawn, not read from files.
class ImgGeral26x26
{
public:
    static constexpr int Validado = 119;
    static constexpr int Validar = 120;

    // The image of that index; a null icon for an index the list does not hold.
    static QIcon icon(int index);
};
