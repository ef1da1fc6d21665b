// Keeps the shell library non-empty while it has no other sources.
namespace {
[[maybe_unused]] const int kShellPresent = 1;
}
