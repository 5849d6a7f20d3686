#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cw {

// Asynchronous loops over lists, driven by completion callbacks.
class AsyncExt {
public:
    // Runs block(item, next) for the first item and moves to the following one when next is called,
    // then calls cb after the last. Items never overlap: each starts only after the previous one's
    // next. Only the first call of each next counts, so a block answering twice cannot skip an item.
    template <typename T>
    static void ForEachAsync(std::vector<T> list, std::function<void(T&, std::function<void()>)> block,
                             std::function<void()> cb) {
        auto loop = std::make_shared<Loop<T>>(std::move(list), std::move(block), std::move(cb));
        loop->Advance(loop);
    }

private:
    template <typename T> struct Loop {
        Loop(std::vector<T> l, std::function<void(T&, std::function<void()>)> b, std::function<void()> d)
            : items(std::move(l)), block(std::move(b)), done(std::move(d)) {}

        // A next called from inside its own block is picked up by the running loop once the block
        // returns, instead of recursing: the block finishes before the next item starts, and a long
        // list of items that answer at once does not grow the stack.
        void Advance(const std::shared_ptr<Loop>& self) {
            wantNext = true;
            if (running) return;
            running = true;
            struct Reset {
                bool& flag;
                ~Reset() { flag = false; }
            } reset{running};
            while (wantNext) {
                wantNext = false;
                if (index == items.size()) {
                    auto finish = std::move(done);
                    done = nullptr;
                    if (finish) finish();
                    return;
                }
                const std::size_t current = index++;
                auto once = std::make_shared<bool>(false);
                block(items[current], [self, once] {
                    if (*once) return;
                    *once = true;
                    self->Advance(self);
                });
            }
        }

        std::vector<T> items;
        std::function<void(T&, std::function<void()>)> block;
        std::function<void()> done;
        std::size_t index = 0;
        bool running = false;
        bool wantNext = false;
    };
};

} // namespace cw
