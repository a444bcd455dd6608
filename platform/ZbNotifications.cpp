/*
 * Turns a repeat interval into a fixed number of seconds; a month counts as 30 days.
 */
#include "platform/ZbNotifications.h"

int ZbNotifications::Notification::secondsRepeat() const {
  switch (repeat) {
    case RepeatInterval::Day: return 86400;
    case RepeatInterval::Week: return 604800;
    case RepeatInterval::Month: return 2592000;
    default: return 0;
  }
}
