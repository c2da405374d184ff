// Runs jobs 0..n-1 on a few worker threads and shows "[done/total] what" on a terminal while
// they run. The first exception of a job is rethrown once all workers have stopped.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One object is shared by all workers: the count is atomic, and the mutex keeps their terminal
// writes from mixing.
class Progress {
 public:
  // Standard output is tested once; when it is not a terminal, nothing is printed, not even the
  // clearing sequence.
  Progress(std::string what, std::size_t total)
      : what_(std::move(what)), total_(total), shown_(isatty(1) == 1) {}
  ~Progress() {
    if (shown_ && total_ > 0) std::cout << "\r\033[K" << std::flush;
  }
  void tick() {
    const std::size_t done = ++done_;
    if (!shown_) return;
    std::lock_guard lock(mutex_);
    std::cout << "\r\033[K[" << done << "/" << total_ << "] " << what_ << std::flush;
  }

 private:
  std::string what_;
  std::size_t total_;
  bool shown_;
  std::atomic<std::size_t> done_{0};
  std::mutex mutex_;
};

inline void parallel_for(std::size_t n, int workers, const std::string& what,
                         const std::function<void(std::size_t)>& job) {
  Progress progress(what, n);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr first_error;
  std::mutex error_mutex;
  const auto work = [&] {
    // The atomic next++ gives each index to one worker. After a failure no new job starts, but
    // jobs already running finish.
    for (std::size_t i; !failed && (i = next++) < n;) {
      try {
        job(i);
      } catch (...) {
        std::lock_guard lock(error_mutex);
        if (!first_error) first_error = std::current_exception();
        failed = true;
      }
      progress.tick();
    }
  };
  std::vector<std::thread> threads;
  // Counting starts at 1 because the calling thread works too: 4 workers mean 3 threads, and 1 or
  // fewer mean none.
  for (int w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  // Rethrowing must follow the joins, since the threads use this function's locals by reference.
  if (first_error) std::rethrow_exception(first_error);
}
