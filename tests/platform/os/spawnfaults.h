// Failures of the C library calls that start a process, made on demand: this program's own
// definitions of those calls come before the C library's, and pass every call on to it until
// a test makes one fail.
#pragma once

// While it lives, the named call fails with `error` and does nothing else.
class FailingCall
{
public:
    FailingCall(const char* call, int error);
    ~FailingCall();
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;
};

// While it lives, posix_spawnp writes down its caller's stack, a page at a time, until it
// faults: a wrapper of it that needs more room than its caller has.
class StackHungrySpawn
{
public:
    StackHungrySpawn();
    ~StackHungrySpawn();
    StackHungrySpawn(const StackHungrySpawn&) = delete;
    StackHungrySpawn& operator=(const StackHungrySpawn&) = delete;
};

// How many times posix_spawnp has been called, failed or not.
int spawnCalls();
