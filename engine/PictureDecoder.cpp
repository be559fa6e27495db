#include "PictureDecoder.h"

#include "FileUtils.h"

#include <algorithm>

namespace engine {

namespace {
// A web page built without threads has none to give: there, whoever takes
// a picture decodes it then.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr unsigned kMostThreads = 0;
#else
constexpr unsigned kMostThreads = 3;
#endif
} // namespace

DecodedPicture decodePictureFile(const std::string& file)
{
    DecodedPicture result;
    if (const auto data = files::readFile(file)) {
        result.decoded = decodePng(*data, result.image, result.problem);
    } else {
        result.problem = "file not found";
    }
    return result;
}

PictureDecoder::PictureDecoder() = default;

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

void PictureDecoder::start(const std::string& path, const std::string& file)
{
    std::lock_guard lock(mutex_);
    if (jobs_.count(path)) {
        return;
    }
    auto job = std::make_shared<Job>();
    job->file = file;
    jobs_[path] = job;
    queue_.push_back(job);
    // The calling thread decodes too, as it takes what nobody has begun:
    // a few threads besides it are enough.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const std::size_t most = std::min(kMostThreads, cores - 1);
    if (threads_.size() < most && threads_.size() < queue_.size()) {
        threads_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

bool PictureDecoder::started(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    return jobs_.count(path) != 0;
}

void PictureDecoder::work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        std::shared_ptr<Job> job = queue_.front();
        queue_.pop_front();
        job->running = true;
        lock.unlock();
        DecodedPicture result = decodePictureFile(job->file);
        lock.lock();
        job->result = std::move(result);
        job->done = true;
        finished_.notify_all();
    }
}

std::optional<DecodedPicture> PictureDecoder::take(const std::string& path)
{
    std::unique_lock lock(mutex_);
    const auto found = jobs_.find(path);
    if (found == jobs_.end()) {
        return std::nullopt;
    }
    std::shared_ptr<Job> job = found->second;
    jobs_.erase(found);
    if (!job->running) {
        queue_.erase(std::find(queue_.begin(), queue_.end(), job));
        lock.unlock();
        return decodePictureFile(job->file);
    }
    finished_.wait(lock, [&job] { return job->done; });
    return std::move(job->result);
}

void PictureDecoder::dropAll()
{
    // A decode under way finishes on its thread, and its result is dropped there.
    std::lock_guard lock(mutex_);
    queue_.clear();
    jobs_.clear();
}

} // namespace engine
