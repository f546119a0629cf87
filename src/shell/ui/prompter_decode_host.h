// The decoders' progress on the status bar through the prompter, for every window command that
// runs a decoder or a tour-file import. `Base` is the host interface the command needs.
#pragma once

#include <utility>

#include "platform/prompter.h"

namespace alt {

template <class Base>
class PrompterDecodeHost : public Base {
 public:
  explicit PrompterDecodeHost(Prompter& prompter) : prompter_(prompter) {}
  ~PrompterDecodeHost() override { hideProgress(); }

  void progress(int position, int maximum) override {
    if (!begun_) prompter_.progressBegin(maximum);
    begun_ = true;
    prompter_.progressStep(position);
  }
  void hideProgress() override {
    if (begun_) prompter_.progressEnd();
    begun_ = false;
  }
  // The window reads both facts from the result of the take-over, not from these calls.
  void pulseCurveOff() override {}
  void noTimeAxis() override {}

 protected:
  Prompter& prompter_;

 private:
  bool begun_ = false;
};

}  // namespace alt
