/*
 * Encodes a text as a QR code with qrcodegen and copies its modules into a PictureCode, or gives
 * nothing when the text does not fit.
 */
#include "report/picture_code.h"

#include <qrcodegen.hpp>

namespace report {

std::optional<PictureCode> pictureCode(const std::string& text) {
    using qrcodegen::QrCode;
    try {
        // The best error correction the version allows, never below M.
        const QrCode code = QrCode::encodeSegments(qrcodegen::QrSegment::makeSegments(text.c_str()),
                                                   QrCode::Ecc::MEDIUM, 1, 20, -1, true);
        PictureCode picture{code.getSize(), {}};
        picture.dark.reserve(static_cast<std::size_t>(picture.size * picture.size));
        for (int y = 0; y < picture.size; ++y) {
            for (int x = 0; x < picture.size; ++x) {
                // x runs inside y, so each module lands at index y*size+x, where PictureCode::at
                // looks for it.
                picture.dark.push_back(code.getModule(x, y));
            }
        }
        return picture;
    } catch (const qrcodegen::data_too_long&) {
        return std::nullopt;
    }
}

}  // namespace report
