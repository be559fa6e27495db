#include "SpriteFrameCache.h"

#include "FileUtils.h"
#include "Plist.h"
#include "TextureCache.h"

#include <cmath>

namespace engine {

// Our sprite sheet: an XML property list beside its atlas picture.
//
//   <plist version="1.0"><dict>
//     <key>texture</key><string>animation.png</string>   atlas, relative to the plist's folder
//     <key>frames</key><dict>
//       <key>bird1.png</key>                                the frame's name
//       <dict>
//         <key>x</key><integer>0</integer>                  pixels from the atlas's left edge
//         <key>y</key><integer>0</integer>                  pixels from the atlas's top edge
//         <key>width</key><integer>120</integer>
//         <key>height</key><integer>80</integer>
//         <key>offsetX</key><integer>4</integer>            optional: the part kept of a picture
//         <key>offsetY</key><integer>10</integer>           whose edges were transparent, this
//         <key>originalWidth</key><integer>130</integer>    far from the whole picture's top-left
//         <key>originalHeight</key><integer>96</integer>    corner, and the whole picture's size
//       </dict>
//       ...
//     </dict>
//   </dict></plist>
//
// Every frame must lie inside the atlas; a sheet with any bad frame is
// rejected whole, so that an animation never shows half a broken sheet.
void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath)
{
    if (auto loaded = sheets_.find(plistPath); loaded != sheets_.end()) {
        loaded->second.askedSincePurge = true;
        return;
    }
    Sheet& sheet = sheets_[plistPath];

    auto data = files::read(plistPath);
    if (!data) {
        reportAssetProblem(plistPath, files::readProblem(files::fullPath(plistPath)));
        return;
    }
    std::string problem;
    auto plist = parsePlist(*data, problem);
    const PlistValue* textureName = plist ? plist->get("texture") : nullptr;
    const PlistValue* frameList = plist ? plist->get("frames") : nullptr;
    if (plist && (!textureName || textureName->kind != PlistValue::Kind::String || textureName->text.empty())) {
        problem = "no \"texture\" string";
    } else if (plist && (!frameList || frameList->kind != PlistValue::Kind::Dict)) {
        problem = "no \"frames\" dictionary";
    }
    if (!problem.empty()) {
        reportAssetProblem(plistPath, problem);
        return;
    }

    Texture* texture = textures_.addImage(files::directoryOf(plistPath) + textureName->text);
    if (texture->isEmpty()) {
        return; // the texture cache has reported the atlas
    }
    std::vector<RefPtr<SpriteFrame>> frames;
    for (const auto& [name, entry] : frameList->entries) {
        const bool dict = entry.kind == PlistValue::Kind::Dict;
        const PlistValue* fields[8] = {};
        if (dict) {
            const char* keys[8] = {"x", "y", "width", "height", "offsetX", "offsetY", "originalWidth", "originalHeight"};
            for (int i = 0; i < 8; ++i) {
                fields[i] = entry.get(keys[i]);
            }
        }
        const bool trimmed = fields[4] || fields[5] || fields[6] || fields[7];
        double v[8] = {};
        bool valid = dict;
        for (int i = 0; i < (trimmed ? 8 : 4) && valid; ++i) {
            valid = fields[i] && fields[i]->asNumber() && std::isfinite(*fields[i]->asNumber());
            v[i] = valid ? *fields[i]->asNumber() : 0;
        }
        valid = valid && v[0] >= 0 && v[1] >= 0 && v[2] > 0 && v[3] > 0 && v[0] + v[2] <= texture->width() &&
                v[1] + v[3] <= texture->height();
        if (!valid) {
            reportAssetProblem(plistPath, "frame \"" + name + "\" is not a rectangle inside the atlas");
            return;
        }
        if (trimmed && !(v[4] >= 0 && v[5] >= 0 && v[4] + v[2] <= v[6] && v[5] + v[3] <= v[7])) {
            reportAssetProblem(plistPath, "frame \"" + name + "\" does not lie inside its original size");
            return;
        }
        const auto f = [&v](int i) { return static_cast<float>(v[i]); };
        const Rect rect(f(0), f(1), f(2), f(3));
        frames.push_back(RefPtr<SpriteFrame>::adopt(
            trimmed ? SpriteFrame::createTrimmed(name, texture, rect, Vec2(f(4), f(5)), Size(f(6), f(7)))
                    : SpriteFrame::create(name, texture, rect)));
    }
    for (const RefPtr<SpriteFrame>& frame : frames) {
        frames_[frame->name()] = frame;
        sheetOfFrame_[frame->name()] = plistPath;
    }
    sheet.frames = std::move(frames);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        return nullptr;
    }
    if (auto sheet = sheets_.find(sheetOfFrame_[name]); sheet != sheets_.end()) {
        sheet->second.askedSincePurge = true;
    }
    return found->second.get();
}

void SpriteFrameCache::forget(const Sheet& sheet)
{
    for (const RefPtr<SpriteFrame>& frame : sheet.frames) {
        auto current = frames_.find(frame->name());
        if (current != frames_.end() && current->second == frame) {
            frames_.erase(current);
            sheetOfFrame_.erase(frame->name());
        }
    }
}

void SpriteFrameCache::purgeUnused()
{
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        Sheet& sheet = it->second;
        bool inUse = sheet.askedSincePurge;
        for (const RefPtr<SpriteFrame>& frame : sheet.frames) {
            // One reference is the sheet's, one the name table's (if still current).
            const auto current = frames_.find(frame->name());
            const int heldHere = 1 + (current != frames_.end() && current->second == frame ? 1 : 0);
            inUse = inUse || frame->referenceCount() > heldHere;
        }
        if (inUse) {
            sheet.askedSincePurge = false;
            ++it;
        } else {
            forget(sheet);
            it = sheets_.erase(it);
        }
    }
}

} // namespace engine
