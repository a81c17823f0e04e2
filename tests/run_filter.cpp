#include "run_filter.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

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

}  // namespace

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

  const pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error("fork failed");
  }
  if (child == 0) {
    dup2(fileno(in.get()), STDIN_FILENO);
    dup2(fileno(out.get()), STDOUT_FILENO);
    dup2(fileno(err.get()), STDERR_FILENO);
    wire(STDIN_FILENO, setup.stdin_path, O_RDONLY, setup.stdin_closed);
    wire(STDOUT_FILENO, setup.stdout_path, O_WRONLY, setup.stdout_closed);
    const rlimit limit{setup.address_space_limit, setup.address_space_limit};
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
      _exit(126);
    }
    alarm(hang_limit_seconds);  // survives exec, so a hung filter is ended
    std::vector<char*> argv{const_cast<char*>(PROGRESSION_SUFFIX_BINARY)};
    for (const std::string& argument : setup.arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }

  int wait_status = 0;
  if (waitpid(child, &wait_status, 0) != child) {
    throw std::runtime_error("waitpid failed");
  }
  filter_result result;
  result.out = contents(out.get());
  result.err = contents(err.get());
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  return result;
}
