/*
 * Holds a heap array with spare slots behind the first size live items. Add and Insert grow the
 * array through AllocateMore, Clear only resets the count, and Trim and Release give slots back.
 * Pointers, references and iterators into the list hold only until a call replaces the array, so
 * fetch them again after growing or trimming.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

// A growable list that keeps its slots when cleared, so one list can be refilled record after
// record without allocating again. The indexer checks against the capacity, not the size.
template <class T>
class BetterList {
public:
    using CompareFunc = std::function<int(const T& left, const T& right)>;

    T* buffer() noexcept { return buffer_.get(); }
    [[nodiscard]] int capacity() const noexcept { return capacity_; }
    // Open to writes, yet the loops and end() trust it, so it must stay between 0 and the
    // capacity.
    int size = 0;

    void Add(T item) {
        if (!buffer_ || size == capacity_) AllocateMore();
        buffer_[size++] = std::move(item);
    }

    void Insert(int index, T item) {
        if (!buffer_ || size == capacity_) AllocateMore();
        // An index that is negative or not below size appends instead of failing: inserting at 7
        // into a list of 3 fills slot 3.
        if (index < 0 || index >= size) {
            buffer_[size++] = std::move(item);
            return;
        }
        // Goes from the end down, so no item is overwritten before it has moved.
        for (int i = size; i > index; --i) buffer_[i] = std::move(buffer_[i - 1]);
        buffer_[index] = std::move(item);
        ++size;
    }

    // The old items stay alive in their slots until something overwrites them.
    void Clear() noexcept { size = 0; }

    void Release() {
        size = 0;
        buffer_.reset();
        capacity_ = 0;
    }

    void RemoveAt(int index) {
        if (!buffer_ || index < 0 || index >= size) return;
        --size;
        for (int i = index; i < size; ++i) buffer_[i] = std::move(buffer_[i + 1]);
        // Drops whatever the vacated slot still held, so it does not linger past the end.
        buffer_[size] = T{};
    }

    bool Remove(const T& item) {
        if (!buffer_) return false;
        for (int i = 0; i < size; ++i) {
            if (buffer_[i] == item) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }

    // Nothing for an empty list; otherwise the last item, whose slot is cleared.
    std::optional<T> Pop() {
        if (!buffer_ || size == 0) return std::nullopt;
        --size;
        std::optional<T> out(std::move(buffer_[size]));
        buffer_[size] = T{};
        return out;
    }

    [[nodiscard]] bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    [[nodiscard]] int IndexOf(const T& item) const {
        for (int i = 0; i < size; ++i)
            if (buffer_[i] == item) return i;
        return -1;
    }

    void Trim() {
        if (size == 0) {
            Release();
            return;
        }
        if (size == capacity_) return;
        auto exact = std::make_unique<T[]>(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) exact[i] = std::move(buffer_[i]);
        buffer_ = std::move(exact);
        capacity_ = size;
    }

    // Trims, then hands out the buffer itself: nullptr for an empty list.
    T* ToArray() {
        // The list keeps ownership. After the trim there is no spare slot, so the next Add
        // replaces the array and the pointer handed out dies.
        Trim();
        return buffer_.get();
    }

    // An exchange sort that restarts its passes just before the first out-of-order pair.
    void Sort(const CompareFunc& comparer) {
        if (size < 2) return;
        const int last = size - 1;
        int start = 0;
        bool changed = true;
        while (changed) {
            changed = false;
            for (int i = start; i < last; ++i) {
                if (comparer(buffer_[i], buffer_[i + 1]) > 0) {
                    std::swap(buffer_[i], buffer_[i + 1]);
                    changed = true;
                } else if (!changed) {
                    // Pairs before the first swap are already in order, so later passes can skip
                    // most of them. In 1 2 3 5 4 the swap comes at i = 3 and start is left at 1.
                    // Equal items are not swapped and keep their order.
                    start = i == 0 ? 0 : i - 1;
                }
            }
        }
    }

    T& operator[](int i) {
        // Slots from size up to the capacity can be read too, and may hold items left from before
        // a Clear.
        if (!buffer_ || i < 0 || i >= capacity_) throw std::out_of_range("BetterList index out of range");
        return buffer_[i];
    }
    const T& operator[](int i) const {
        if (!buffer_ || i < 0 || i >= capacity_) throw std::out_of_range("BetterList index out of range");
        return buffer_[i];
    }

    T* begin() noexcept { return buffer_.get(); }
    T* end() noexcept { return buffer_.get() + size; }
    const T* begin() const noexcept { return buffer_.get(); }
    const T* end() const noexcept { return buffer_.get() + size; }

private:
    void AllocateMore() {
        // Doubling gives 32, 64, 128; a list trimmed to 3 grows back to 32, since 6 is below the
        // floor.
        const int next = buffer_ ? std::max(capacity_ * 2, 32) : 32;
        auto grown = std::make_unique<T[]>(static_cast<std::size_t>(next));
        for (int i = 0; i < size; ++i) grown[i] = std::move(buffer_[i]);
        buffer_ = std::move(grown);
        capacity_ = next;
    }

    std::unique_ptr<T[]> buffer_;
    int capacity_ = 0;
};
