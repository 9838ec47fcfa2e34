/*
 * Builds the key events that tests queue for the presenter: a character key from its byte read as
 * unsigned, or a function key by its number.
 */
#include "testkit/scripted_presenter.h"

namespace kav5::test {

KeyEvent Char(char c) {
  return {KeyEvent::Kind::Character, static_cast<unsigned char>(c)};
}
KeyEvent FunctionKey(int n) {
  return {KeyEvent::Kind::Function, n};
}

}  // namespace kav5::test
