// The three game states and their common base.
#pragma once

#include <cstdint>

class State {
  public:
    explicit State(int index);

    // Virtual operations in their slot order.
    virtual int Stay();
    virtual int Continue();
    virtual int ChangeTo(int next);
    virtual ~State();
    virtual int Execute() = 0;
    virtual int OnKey(int virtualKey, bool alt);
    virtual int OnMouseButton(int message, int x, int y);
    virtual int OnMouseMove(int x, int y, int keys);

    uint16_t GetCounter() const;

  protected:
    int32_t index;
    uint16_t counter;
};

// State 0: loads everything in its first frame.
class PrepareResourceState : public State {
  public:
    explicit PrepareResourceState(int index);
    ~PrepareResourceState() override;
    int Execute() override;
};

// State 1: the whole game, one frame per call.
class MainLoopState : public State {
  public:
    explicit MainLoopState(int index);
    ~MainLoopState() override;
    int Execute() override;
    int OnKey(int virtualKey, bool alt) override;
};

// State 2: posts the close on its second frame.
class FinalizeState : public State {
  public:
    explicit FinalizeState(int index);
    ~FinalizeState() override;
    int Execute() override;
};
