#include "PictureDecoder.h"

#include "UsableCores.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
// A web page built without threads has none to give: there, whoever needs
// a picture's pixels decodes it then.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr unsigned kMostThreads = 0;
#else
constexpr unsigned kMostThreads = 6;
#endif

// A picture's pixels can be more memory than is left: that picture is
// broken, not the game.
DecodedPicture decodePictureData(const std::vector<unsigned char>& data, DecodeAccepted decode, const std::string& file)
{
    DecodedPicture result;
    try {
        result.decoded = decode(data, result.image, result.problem);
    } catch (const std::bad_alloc&) {
        result = DecodedPicture{};
        result.problem = "not enough memory to decode it";
    }
    result.opaque = isFullyOpaque(result.image);
    result.file = file;
    return result;
}
} // namespace

DecodedPicture decodePictureFile(const std::string& assetPath)
{
    const CheckedPicture picture = readPictureFile(assetPath);
    if (picture.accepted) {
        return decodePictureData(picture.data, picture.decode, picture.file);
    }
    DecodedPicture refused;
    refused.file = picture.file;
    refused.problem = picture.problem;
    return refused;
}

bool PendingPicture::claim()
{
    std::lock_guard lock(mutex_);
    const bool free = !begun_;
    begun_ = true;
    return free;
}

void PendingPicture::decode()
{
    DecodedPicture result = decodePictureData(data_, decode_, file_);
    std::lock_guard lock(mutex_);
    result_ = std::move(result);
    data_ = {};
    done_ = true;
    finished_.notify_all();
}

void PendingPicture::decodeUnlessBegun()
{
    if (claim()) {
        decode();
    }
}

DecodedPicture PendingPicture::take()
{
    decodeUnlessBegun();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
    return std::move(result_);
}

bool PendingPicture::done() const
{
    std::lock_guard lock(mutex_);
    return done_;
}

PictureDecoder::~PictureDecoder()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

std::shared_ptr<PendingPicture> PictureDecoder::start(CheckedPicture checked, long pixels)
{
    auto picture = std::make_shared<PendingPicture>(std::move(checked));
    queue(picture, pixels, false);
    return picture;
}

void PictureDecoder::decodeAhead(std::shared_ptr<PendingPicture> picture, long pixels)
{
    queue(std::move(picture), pixels, true);
    wake_.notify_one();
}

void PictureDecoder::queue(std::shared_ptr<PendingPicture> picture, long pixels, bool mayBegin)
{
    std::lock_guard lock(mutex_);
    queue_.add(picture, pixels, mayBegin);
    // The thread that needs the pixels decodes too, when it finds a picture
    // nobody has begun: a few threads besides it are enough.
    const unsigned cores = std::max(2u, usableCores());
    const std::size_t most = std::min(kMostThreads, cores - 1);
    if (threads_.size() < most && threads_.size() < queue_.size()) {
        threads_.emplace_back([this] { work(); });
    }
}

void PictureDecoder::allowThreadsToBegin()
{
    // Called every frame: threads are woken only for work.
    std::size_t wakes = 0;
    {
        std::lock_guard lock(mutex_);
        wakes = std::min(queue_.allowAll(), threads_.size());
    }
    for (std::size_t i = 0; i < wakes; ++i) {
        wake_.notify_one();
    }
}

void PictureDecoder::work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || queue_.anyAllowed(); });
        if (stopping_) {
            return;
        }
        std::shared_ptr<PendingPicture> picture = queue_.takeNext().lock();
        lock.unlock();
        if (picture) {
            picture->decodeUnlessBegun();
        }
        picture.reset();
        lock.lock();
    }
}

} // namespace engine
