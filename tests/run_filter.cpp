#include "run_filter.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

constexpr unsigned hang_limit_seconds = 60;

using temp_file = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

temp_file anonymous_file() {
  temp_file file(std::tmpfile(), &std::fclose);
  if (!file) {
    throw std::runtime_error("tmpfile failed");
  }
  return file;
}

std::string contents(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, got);
  }
  return text;
}

// Takes lines from `fd` until `lines` have come or the writer is gone.
std::string take_lines(int fd, std::size_t lines) {
  std::string text;
  char byte = 0;
  while (lines > 0 && read(fd, &byte, 1) == 1) {
    text += byte;
    lines -= byte == '\n' ? 1 : 0;
  }
  return text;
}

std::vector<std::string> wrapper_words() {
  std::vector<std::string> words;
  if (const char* wrapper = std::getenv("PROGRESSION_SUFFIX_WRAPPER")) {
    std::istringstream split(wrapper);
    for (std::string word; split >> word;) {
      words.push_back(word);
    }
  }
  return words;
}

// Puts `path` opened with `flags` on descriptor `target`, or closes `target`
// when `closed`. Runs in the child, so failure can only end it.
void wire(int target, const std::string& path, int flags, bool closed) {
  if (closed) {
    close(target);
    return;
  }
  if (path.empty()) {
    return;
  }
  const int fd = open(path.c_str(), flags);
  if (fd < 0 || dup2(fd, target) < 0) {
    _exit(126);
  }
  close(fd);
}

// The first line of /proc/PID/FILE that starts with `key`, or "".
std::string proc_line(pid_t pid, const char* file, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, key.size(), key) == 0) {
      return line;
    }
  }
  return "";
}

// True once `pid` sleeps in read(0, ...): only the filter reads its standard
// input, so it has started and taken everything that was written so far.
bool blocked_reading_stdin(pid_t pid) {
  constexpr const char* read_on_stdin = "0 0x0 ";  // x86-64 syscall number, then fd
  return proc_line(pid, "status", "State:").find("S (sleeping)") != std::string::npos &&
         proc_line(pid, "syscall", read_on_stdin) != "";
}

[[noreturn]] void exec_filter(const filter_setup& setup) {
  std::vector<std::string> words = wrapper_words();
  const char* binary = std::getenv("PROGRESSION_SUFFIX_BINARY");
  words.emplace_back(binary != nullptr && *binary != '\0' ? binary : PROGRESSION_SUFFIX_BINARY);
  words.insert(words.end(), setup.arguments.begin(), setup.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

bool address_space_limits_work() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#endif
#endif
  return !under_wrapper();
}

bool under_wrapper() { return !wrapper_words().empty(); }

bool under_valgrind() {
  const std::vector<std::string> words = wrapper_words();
  return !words.empty() && words.front().find("valgrind") != std::string::npos;
}

std::size_t address_space_while_waiting_for_input(const std::string& input) {
  int in_pipe[2] = {-1, -1};
  if (pipe(in_pipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error("fork failed");
  }
  if (child == 0) {
    dup2(in_pipe[0], STDIN_FILENO);
    close(in_pipe[0]);
    close(in_pipe[1]);
    wire(STDOUT_FILENO, "/dev/null", O_WRONLY, false);
    alarm(hang_limit_seconds);
    exec_filter({});
  }
  close(in_pipe[0]);
  const bool written =
      write(in_pipe[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
  std::string size_line;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (written && std::chrono::steady_clock::now() < give_up) {
    if (blocked_reading_stdin(child)) {
      size_line = proc_line(child, "status", "VmSize:");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  close(in_pipe[1]);
  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  if (size_line.empty()) {
    throw std::runtime_error("the filter never blocked reading its input");
  }
  return std::stoull(size_line.substr(size_line.find_first_of("0123456789"))) * 1024;
}

filter_result run_filter(const std::string& input, const filter_setup& setup) {
  temp_file in = anonymous_file();
  temp_file out = anonymous_file();
  temp_file err = anonymous_file();
  if (std::fwrite(input.data(), 1, input.size(), in.get()) != input.size() ||
      std::fflush(in.get()) != 0) {
    throw std::runtime_error("writing the input failed");
  }
  std::rewind(in.get());
  std::fflush(nullptr);

  const bool piped = setup.stdout_lines_taken > 0;
  int out_pipe[2] = {-1, -1};
  if (piped && pipe(out_pipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error("fork failed");
  }
  if (child == 0) {
    dup2(fileno(in.get()), STDIN_FILENO);
    dup2(piped ? out_pipe[1] : fileno(out.get()), STDOUT_FILENO);
    dup2(fileno(err.get()), STDERR_FILENO);
    if (piped) {
      close(out_pipe[0]);  // else the filter itself keeps a reader alive
      close(out_pipe[1]);
    }
    wire(STDIN_FILENO, setup.stdin_path, O_RDONLY, setup.stdin_closed);
    wire(STDOUT_FILENO, setup.stdout_path, O_WRONLY, setup.stdout_closed);
    const rlimit limit{setup.address_space_limit, setup.address_space_limit};
    if (setup.address_space_limit != RLIM_INFINITY && setrlimit(RLIMIT_AS, &limit) != 0) {
      _exit(126);
    }
    std::signal(SIGPIPE, setup.sigpipe_ignored ? SIG_IGN : SIG_DFL);  // whatever ran the tests
    alarm(hang_limit_seconds);  // survives exec, so a hung filter is ended
    exec_filter(setup);
  }

  filter_result result;
  if (piped) {
    close(out_pipe[1]);
    result.out = take_lines(out_pipe[0], setup.stdout_lines_taken);
    close(out_pipe[0]);
  }
  int wait_status = 0;
  if (waitpid(child, &wait_status, 0) != child) {
    throw std::runtime_error("waitpid failed");
  }
  if (!piped) {
    result.out = contents(out.get());
  }
  result.err = contents(err.get());
  result.input_read = static_cast<std::size_t>(lseek(fileno(in.get()), 0, SEEK_CUR));
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  return result;
}
