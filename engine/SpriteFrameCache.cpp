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
        reportAssetProblem(plistPath, "file not found");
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
        const PlistValue* fields[4] = {entry.get("x"), entry.get("y"), entry.get("width"), entry.get("height")};
        double v[4];
        bool valid = entry.kind == PlistValue::Kind::Dict;
        for (int i = 0; i < 4 && valid; ++i) {
            valid = fields[i] && fields[i]->asNumber() && std::isfinite(*fields[i]->asNumber());
            v[i] = valid ? *fields[i]->asNumber() : 0;
        }
        valid = valid && v[0] >= 0 && v[1] >= 0 && v[2] > 0 && v[3] > 0 && v[0] + v[2] <= texture->width() &&
                v[1] + v[3] <= texture->height();
        if (!valid) {
            reportAssetProblem(plistPath, "frame \"" + name + "\" is not a rectangle inside the atlas");
            return;
        }
        frames.push_back(RefPtr<SpriteFrame>::adopt(SpriteFrame::create(
            name, texture, Rect(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                                static_cast<float>(v[3])))));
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
