#pragma once

#include <functional>
#include <utility>
#include <vector>

// Tells its listeners what happened (a code) and to what (a value).
template <class Value>
class SCC_Event
{
public:
    using Listener = std::function<void(int code, Value value)>;

    void Subscribe(Listener listener) { listeners.push_back(std::move(listener)); }

    void Raise(int code, Value value) const
    {
        for (const Listener& listener : listeners)
            listener(code, value);
    }

private:
    std::vector<Listener> listeners;
};

// The change notices of a container; the value is the entry concerned, or null for all of them.
class SCC_Notifier : public SCC_Event<const void*>
{
public:
    void Notify(int code, const void* entry) const { Raise(code, entry); }
};
