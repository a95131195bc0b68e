#pragma once
// Typed multicast event.
//
//   Engine::Event<int> OnScore;
//   Engine::Connection c = OnScore.Subscribe([](int n) { ... });
//   OnScore.Raise(3);          // subscribers run now, in subscription order
//   OnScore.Unsubscribe(c);    // safe even from inside a running handler
//
// A ScopedConnection unsubscribes when it goes out of scope.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

class EventBase;

/** Names one subscription of one event; a default one names nothing. */
class Connection
{
public:
    Connection() = default;
    Connection(std::weak_ptr<EventBase*> event, std::uint64_t id) : _event(std::move(event)), _id(id) {}

    /** removes the handler; does nothing when it is already gone */
    void Disconnect();
    /** whether the handler is still subscribed; false once its event is gone */
    bool IsConnected() const;
    /** the subscription's number within its event; 0 for a default connection */
    std::uint64_t Id() const { return _id; }
    /** whether the connection was made by that event (a number alone repeats across events) */
    bool IsOf(const EventBase& event) const;

private:
    // Weak, so a connection that outlives its event is harmless.
    std::weak_ptr<EventBase*> _event;
    std::uint64_t _id = 0;
};

class EventBase
{
public:
    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    virtual ~EventBase() = default;

    /** removes the handler of a connection made by this event; others are ignored */
    virtual void Unsubscribe(const Connection& connection) = 0;
    /** whether a handler with that number is subscribed; false for 0 */
    virtual bool Contains(std::uint64_t id) const = 0;

protected:
    std::weak_ptr<EventBase*> Token() const { return _self; }

private:
    std::shared_ptr<EventBase*> _self = std::make_shared<EventBase*>(this);
};

template <typename... Args> class Event final : public EventBase
{
public:
    using Handler = std::function<void(Args...)>;

    /** adds a handler after the existing ones; one added during a raise runs from the next raise on */
    Connection Subscribe(Handler handler)
    {
        const std::uint64_t id = ++_nextId;
        _slots.push_back(Slot{id, std::move(handler)});
        return Connection(Token(), id);
    }

    /** removes one handler; inside a raise it is skipped from then on; a connection of another event is
     *  ignored */
    void Unsubscribe(const Connection& connection) override
    {
        if (!connection.IsOf(*this))
        {
            return;
        }
        for (Slot& slot : _slots)
        {
            if (slot.id == connection.Id())
            {
                slot.id = 0;
                _dirty = true;
            }
        }
        Compact();
    }

    /** removes every handler; inside a raise the rest of it calls none */
    void UnsubscribeAll()
    {
        for (Slot& slot : _slots)
        {
            slot.id = 0;
        }
        _dirty = true;
        Compact();
    }

    bool Contains(std::uint64_t id) const override
    {
        for (const Slot& slot : _slots)
        {
            if (id != 0 && slot.id == id)
            {
                return true;
            }
        }
        return false;
    }

    /** whether any handler is subscribed */
    bool HasSubscribers() const
    {
        for (const Slot& slot : _slots)
        {
            if (slot.id != 0)
            {
                return true;
            }
        }
        return false;
    }

    /** calls every handler in subscription order; with no handler it does nothing */
    void Raise(Args... args)
    {
        ++_raising;
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (_slots[i].id == 0)
            {
                continue;
            }
            // Copy: the handler may unsubscribe itself and the vector may grow.
            Handler handler = _slots[i].handler;
            handler(args...);
        }
        --_raising;
        Compact();
    }

private:
    struct Slot
    {
        std::uint64_t id;
        Handler handler;
    };

    void Compact()
    {
        if (_raising > 0 || !_dirty)
        {
            return;
        }
        std::erase_if(_slots, [](const Slot& s) { return s.id == 0; });
        _dirty = false;
    }

    std::vector<Slot> _slots;
    std::uint64_t _nextId = 0;
    int _raising = 0;
    bool _dirty = false;
};

/** Unsubscribes its connection when destroyed; move-only. */
class ScopedConnection
{
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : _connection(std::move(c)) {}
    ScopedConnection(ScopedConnection&& other) noexcept : _connection(std::exchange(other._connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept
    {
        if (this != &other)
        {
            _connection.Disconnect();
            _connection = std::exchange(other._connection, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { _connection.Disconnect(); }

    /** removes the handler now instead of at destruction */
    void Disconnect() { _connection.Disconnect(); }
    /** whether the handler is still subscribed */
    bool IsConnected() const { return _connection.IsConnected(); }

private:
    Connection _connection;
};

inline void Connection::Disconnect()
{
    if (auto event = _event.lock(); event && _id != 0)
    {
        (*event)->Unsubscribe(*this);
    }
    _event.reset();
    _id = 0;
}

inline bool Connection::IsConnected() const
{
    auto event = _event.lock();
    return event && (*event)->Contains(_id);
}

inline bool Connection::IsOf(const EventBase& event) const
{
    auto owner = _event.lock();
    return owner && *owner == &event;
}

} // namespace Engine
