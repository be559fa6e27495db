/*
 * Reads a picture's bytes and has its format's size reader accept or refuse them, without decoding
 * pixels. An accepted picture carries the matching decode function beside its data, so whoever
 * decodes it later needs no format test.
 */
#include "PictureFile.h"

#include "AssetReader.h"
#include "PackedPicture.h"

namespace engine {

namespace {

using ReadSize = bool (*)(const std::vector<unsigned char>&, int&, int&, std::string&);

CheckedPicture check(const std::string& file, AssetBytes bytes, ReadSize readSize, DecodeAccepted decode)
{
    CheckedPicture picture;
    picture.file = file;
    picture.problem = std::move(bytes.problem);
    // Without data the size reader is not run, and the problem from the read stands.
    if (bytes.data && readSize(*bytes.data, picture.width, picture.height, picture.problem)) {
        picture.accepted = true;
        picture.data = std::move(*bytes.data);
        picture.decode = decode;
    }
    return picture;
}

} // namespace

CheckedPicture readPictureFile(const std::string& picturePath)
{
#ifdef TUMBLEDALE_PACKED_PICTURES
    if (const std::string packed = packedPicturePath(picturePath); !packed.empty()) {
        AssetBytes bytes = assets::read(packed, AssetKind::Picture);
        // A failed packed read goes on to the PNG, and its problem is dropped with these bytes.
        if (bytes.data) {
            return check(packed, std::move(bytes), readPackedSize, decodeAcceptedPacked);
        }
    }
#endif
    return check(picturePath, assets::read(picturePath, AssetKind::Picture), readPngSize, decodeAcceptedPng);
}

} // namespace engine
